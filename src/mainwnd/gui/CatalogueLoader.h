#pragma once
// Runs a catalogue load (or an audit, or a dat generation followed by a load) on a worker thread,
// so the window paints and stays responsive while 40,000 archives are checked. The rows come
// back to the GUI thread in one piece when the job ends; progress is polled from the worker's
// counters. Messages the job shows go through the message service on the GUI thread, in order:
// the worker waits for each answer. One job at a time.

#include "app/MessageService.h"
#include "catalogue/Catalogue.h"
#include "catalogue/GameRows.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The work of one job on the worker: the core load (or audit) into `sink`, with the audit text
// the window keeps between loads.
using CatalogueJob = std::function<CatalogueLoadResult(ICatalogueSink& sink, std::string& auditText)>;

class CCatalogueLoader : public QObject, private IMessageService {
    Q_OBJECT
public:
    explicit CCatalogueLoader(QObject* parent = nullptr);
    // Stops a running job and waits for its worker.
    ~CCatalogueLoader() override;

    // Starts `job` on the worker; its games become rows, filtered by `showAvailable`. False
    // (nothing started) while a job runs.
    bool Start(CatalogueJob job, bool showAvailable, std::string auditText);
    bool Running() const { return worker_.joinable(); }

    // The job ends before its next game; a message it waits for is answered with the default.
    void RequestStop();
    // Stops the job and waits for the worker to end; Finished is not emitted.
    void StopAndWait();

    // Games through so far and dat files to read (0 until the job knows).
    size_t Done() const { return done_.load(); }
    size_t Total() const { return total_.load(); }

    // After Finished: the rows in list order before any sort, and the audit text.
    std::vector<GameRow> TakeRows() { return std::move(rows_); }
    std::string TakeAuditText() { return std::move(auditText_); }

signals:
    // Emitted on the GUI thread at most every 100 ms while the job runs.
    void Progress(qulonglong done, qulonglong total);
    // The job ended on its own or after RequestStop (`stopped`: not every game was read).
    void Finished(bool stopped);

private:
    class Sink;
    struct PendingMessage;

    MsgAnswer Show(const std::string& text, const std::string& caption, MsgButtons buttons,
                   MsgIcon icon) override;
    void Serve(const std::shared_ptr<PendingMessage>& message);
    void OnWorkerDone();
    void RestoreMessageService();
    void PollProgress();

    std::thread worker_;
    unsigned generation_ = 0; // of the job that runs; its end is taken only while it matches
    std::thread::id guiThread_;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> done_{0};
    std::atomic<size_t> total_{0};
    size_t shownDone_ = ~size_t(0);
    size_t shownTotal_ = ~size_t(0);
    QTimer poll_;

    // The service the job's messages go to (on the GUI thread), and whether this loader stands
    // in front of it while a job runs.
    IMessageService* gui_ = nullptr;
    bool installed_ = false;
    std::mutex mutex_;
    std::condition_variable answered_;

    // Results, written by the worker before it ends.
    std::vector<GameRow> rows_;
    std::string auditText_;
    bool stopped_ = false;
};
