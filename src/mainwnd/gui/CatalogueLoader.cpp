/*
 * Runs a catalogue load job on a worker thread. Its atomic counters are turned into Progress
 * signals by a 100 ms GUI timer. While the job runs, the loader is installed as the message
 * service, so the worker's messages are shown on the GUI thread. Start resets the state and
 * launches the worker, which posts its end back as a queued call tagged with a generation number.
 * OnWorkerDone then joins and emits Finished. StopAndWait stops and joins, then bumps the
 * generation so that the posted end is ignored. A worker's Show blocks on a condition variable
 * until Serve answers or a stop arrives.
 */
#include "mainwnd/gui/CatalogueLoader.h"

#include <QMetaObject>

#include <optional>

// The rows of the load, the stop flag and the progress counters, seen from the worker.
class CCatalogueLoader::Sink : public GameRowCollector {
public:
    Sink(CCatalogueLoader& loader, bool showAvailable) : GameRowCollector(showAvailable), loader_(loader) {}
    void BeginLoad(size_t datFileCount) override {
        GameRowCollector::BeginLoad(datFileCount);
        // The total is published at the start, so the count of files shows before the first one is
        // done.
        loader_.total_.store(datFileCount);
    }
    bool StopRequested() override { return loader_.stop_.load(); }
    void Progress(size_t done, size_t total) override {
        loader_.total_.store(total);
        loader_.done_.store(done);
    }

private:
    CCatalogueLoader& loader_;
};

struct CCatalogueLoader::PendingMessage {
    std::string text;
    std::string caption;
    MsgButtons buttons;
    MsgIcon icon;
    std::optional<MsgAnswer> answer; // under the loader's mutex
};

CCatalogueLoader::CCatalogueLoader(QObject* parent)
    : QObject(parent), guiThread_(std::this_thread::get_id()) {
    poll_.setInterval(100);
    connect(&poll_, &QTimer::timeout, this, &CCatalogueLoader::PollProgress);
}

CCatalogueLoader::~CCatalogueLoader() {
    StopAndWait();
}

bool CCatalogueLoader::Start(CatalogueJob job, bool showAvailable, std::string auditText) {
    // A second start is refused while Running() holds.
    if (Running())
        return false;
    stop_ = false;
    done_ = 0;
    total_ = 0;
    stopped_ = false;
    rows_.clear();
    auditText_ = std::move(auditText);
    // With impossible values shown, the first PollProgress always emits, even for 0 of 0.
    shownDone_ = shownTotal_ = ~size_t(0);

    // The job's messages come here first and are shown on this thread.
    gui_ = &CurrentMessageService();
    SetMessageService(this);
    installed_ = true;

    const unsigned generation = ++generation_;
    worker_ = std::thread([this, job = std::move(job), showAvailable, generation] {
        Sink sink(*this, showAvailable);
        // auditText_ is read by reference; it was assigned before the thread was created.
        const CatalogueLoadResult result = job(sink, auditText_);
        rows_ = sink.TakeRows();
        // The load counts as stopped if the job says so, or if a stop was asked even after the job
        // returned.
        stopped_ = result.stopped || stop_.load();
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                // A job that StopAndWait already ended reports nothing, not even to a later job.
                if (generation == generation_)
                    OnWorkerDone();
            },
            Qt::QueuedConnection);
    });
    // This first poll emits the reset counters at once.
    PollProgress();
    poll_.start();
    return true;
}

void CCatalogueLoader::RequestStop() {
    {
        // stop_ is set under the mutex, so a worker in Show cannot check the predicate, miss this
        // notify and then sleep forever.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    answered_.notify_all();
}

void CCatalogueLoader::StopAndWait() {
    if (!Running())
        return;
    RequestStop();
    // The join cannot hang on a pending message: RequestStop woke the worker, and Show returns the
    // default answer.
    worker_.join();
    // The bump comes after the join, so the end the worker already posted sees a mismatch and does
    // nothing.
    ++generation_;
    poll_.stop();
    RestoreMessageService();
}

void CCatalogueLoader::OnWorkerDone() {
    if (!Running())
        return; // StopAndWait came first
    worker_.join();
    poll_.stop();
    // A last poll emits the final counts before Finished.
    PollProgress();
    RestoreMessageService();
    emit Finished(stopped_);
}

void CCatalogueLoader::RestoreMessageService() {
    if (!installed_)
        return;
    // The flag is cleared first, so a second call does nothing.
    installed_ = false;
    // Someone may have put a service of their own in front meanwhile: leave theirs.
    if (&CurrentMessageService() == this)
        SetMessageService(gui_);
}

void CCatalogueLoader::PollProgress() {
    const size_t done = done_.load();
    const size_t total = total_.load();
    // Unchanged counts emit nothing, so the timer only signals on change.
    if (done == shownDone_ && total == shownTotal_)
        return;
    shownDone_ = done;
    shownTotal_ = total;
    emit Progress(done, total);
}

MsgAnswer CCatalogueLoader::Show(const std::string& text, const std::string& caption, MsgButtons buttons,
                                 MsgIcon icon) {
    if (std::this_thread::get_id() == guiThread_)
        return gui_->Show(text, caption, buttons, icon);
    // From the worker: a blocking call on the GUI thread, which a stop may cut short.
    auto message = std::make_shared<PendingMessage>(PendingMessage{text, caption, buttons, icon, {}});
    std::unique_lock<std::mutex> lock(mutex_);
    // Once a stop is requested, nothing more is queued and the default answer is returned.
    if (stop_)
        return DefaultAnswer(buttons);
    QMetaObject::invokeMethod(
        this, [this, message] { Serve(message); }, Qt::QueuedConnection);
    // The wait releases the mutex and wakes on an answer or a stop.
    answered_.wait(lock, [&] { return message->answer.has_value() || stop_.load(); });
    return message->answer.value_or(DefaultAnswer(buttons));
}

void CCatalogueLoader::Serve(const std::shared_ptr<PendingMessage>& message) {
    // A message whose load was stopped is not shown.
    if (stop_)
        return;
    const MsgAnswer answer = gui_->Show(message->text, message->caption, message->buttons, message->icon);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The answer is set under the mutex, so the waiting predicate reads it consistently.
        message->answer = answer;
    }
    answered_.notify_all();
}
