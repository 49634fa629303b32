#pragma once
// The one road by which every part of the program shows a message box. The GUI installs a
// QMessageBox implementation, the CLI one that prints to standard error, tests a recorder.

#include <string>

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Stop, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No };

inline constexpr const char* kAppName = "KiVoGUI";

class IMessageService {
public:
    virtual ~IMessageService() = default;
    // An empty caption means the application name.
    virtual MsgAnswer Show(const std::string& text, const std::string& caption, MsgButtons buttons,
                           MsgIcon icon) = 0;
};

// Prints "caption: text" to standard error and takes the default (first) button.
class StderrMessageService : public IMessageService {
public:
    MsgAnswer Show(const std::string& text, const std::string& caption, MsgButtons buttons,
                   MsgIcon icon) override;
};

// The first button of a button set: what a user pressing Enter would answer.
MsgAnswer DefaultAnswer(MsgButtons buttons);

// Installs the process-wide service; nullptr restores the standard-error one. Returns the previous.
IMessageService* SetMessageService(IMessageService* service);
IMessageService& CurrentMessageService();

MsgAnswer ShowMessage(const std::string& text, const std::string& caption = std::string(),
                      MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);
