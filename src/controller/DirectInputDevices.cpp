/*
 * Keeps the keyboard's key state and each opened game controller, and turns one capture tick into
 * a stored input code. Key events fill two 256-entry arrays that Poll folds into a state text.
 * Each CJoystickDevice compares its readings with a baseline, so TakeBaselines must run before a
 * tick can report a controller. CDirectInputDevices::CaptureTick refreshes the platform layer,
 * polls every controller and then the keyboard, and hands the results to the pure CaptureTick
 * rule.
 */
#include "controller/DirectInputDevices.h"

#include "platform/Joysticks.h"

void CKeyboardDevice::KeyDown(int scanCode) {
    // Codes outside 1..255, including 0 and negatives, are dropped, which keeps the array index in
    // range.
    if (scanCode <= 0 || scanCode > 255)
        return;
    down_[static_cast<size_t>(scanCode)] = true;
    // Stays set until the next Poll, so a key released before that poll still counts once.
    pressedSincePoll_[static_cast<size_t>(scanCode)] = true;
}

void CKeyboardDevice::KeyUp(int scanCode) {
    if (scanCode <= 0 || scanCode > 255)
        return;
    down_[static_cast<size_t>(scanCode)] = false;
}

void CKeyboardDevice::Clear() {
    down_.fill(false);
    pressedSincePoll_.fill(false);
    stateText_.clear();
}

bool CKeyboardDevice::AnyDown() const {
    for (bool d : down_)
        if (d)
            return true;
    return false;
}

void CKeyboardDevice::Poll() {
    std::array<bool, 256> seen{};
    for (size_t i = 0; i < seen.size(); ++i)
        seen[i] = down_[i] || pressedSincePoll_[i];
    // Reset only after this poll's text has taken the tapped keys in.
    pressedSincePoll_.fill(false);
    stateText_ = KeyboardStateText(seen);
}

CJoystickDevice::CJoystickDevice(std::unique_ptr<PlatformJoystick> joystick)
    : joystick_(std::move(joystick)) {}

CJoystickDevice::~CJoystickDevice() = default;

std::optional<JoystickSnapshot> CJoystickDevice::Read() const {
    if (!joystick_)
        return std::nullopt;
    std::optional<RawJoystickState> raw = joystick_->Read();
    if (!raw)
        return std::nullopt;
    JoystickSnapshot s;
    s.x = ScaleAxis(raw->axisX);
    s.y = ScaleAxis(raw->axisY);
    // Buttons beyond either count stay false.
    for (int b = 0; b < kJoystickButtons && b < kPlatformJoystickButtons; ++b)
        s.buttons[static_cast<size_t>(b)] = raw->buttons[static_cast<size_t>(b)];
    s.hats = raw->hats;
    return s;
}

bool CJoystickDevice::TakeBaseline() {
    baseline_ = Read();
    return baseline_.has_value();
}

bool CJoystickDevice::Poll() {
    // Without a baseline no read is made, and PollJoystick reports nothing.
    last_ = PollJoystick(baseline_, baseline_ ? Read() : std::nullopt);
    return last_.Reported();
}

CDirectInputDevices::CDirectInputDevices() : platform_(std::make_unique<PlatformJoysticks>()) {}

CDirectInputDevices::~CDirectInputDevices() {
    // Controllers close before the joystick layer stops.
    joysticks_.clear();
    platform_.reset();
}

bool CDirectInputDevices::CreateJoysticks() {
    joysticks_.clear();
    // Clearing first releases the earlier controllers before the attached ones are opened again.
    for (auto& joystick : platform_->OpenAll())
        joysticks_.push_back(std::make_unique<CJoystickDevice>(std::move(joystick)));
    return !joysticks_.empty();
}

void CDirectInputDevices::CreateKeyboard() {
    keyboard_.Clear();
}

void CDirectInputDevices::TakeBaselines() {
    platform_->Update();
    for (auto& j : joysticks_)
        j->TakeBaseline();
}

std::optional<CapturedInput> CDirectInputDevices::CaptureTick() {
    // Refreshed once per tick, before any controller reads its state.
    platform_->Update();
    std::vector<JoystickPoll> polls;
    polls.reserve(joysticks_.size());
    for (auto& j : joysticks_) {
        j->Poll();
        polls.push_back(j->LastPoll());
    }
    keyboard_.Poll();
    return ::CaptureTick(keyboard_.StateText(), polls);
}
