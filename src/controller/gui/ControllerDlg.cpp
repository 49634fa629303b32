/*
 * Shows and edits one game's controller settings. Key labels are mapped by control ID to strings
 * in settings_ through SlotOf, and check boxes are bound through CSettingBinder: one binder for
 * the dialog-wide values and one per player over the same boxes. Clicking a label starts a
 * capture: an application-wide event filter keeps key events from the dialog while the capture
 * timer polls the devices until an input or a cancel arrives. FillControls and ReadControls move
 * values between settings_ and the controls for the shown player, and each command ends a running
 * capture first. Named layouts are read from and written to the layouts INI file.
 */
#include "controller/gui/ControllerDlg.h"

#include "app/MessageService.h"
#include "controller/ControllerLayouts.h"
#include "controller/DirectInputDevices.h"
#include "controller/KeyNames.h"
#include "controller/gui/ControllerCombos.h"
#include "controller/gui/InputDlg.h"
#include "controller/gui/KeyEventScanCode.h"
#include "controller/gui/KeyLabel.h"
#include "controller/gui/LayoutListModel.h"
#include "ui/ButtonRow.h"
#include "ui/CtrlId.h"
#include "ui/DialogText.h"
#include "ui/FileText.h"
#include "ui/Mnemonics.h"
#include "ui/ModalRunner.h"
#include "ui/ResourceIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

// The not-assigned text is the stored value's; only the label shows it translated.
QString ShownInput(const std::string& input) {
    // Any other value is shown unchanged.
    return input == kNotAssigned ? CControllerDlg::tr("<할당 안됨>") : Q(input);
}
// This is the reverse of ShownInput, so a label showing the translated text stores kNotAssigned
// again and a round trip through the labels keeps the value.
std::string StoredInput(const QString& shown) {
    return shown == CControllerDlg::tr("<할당 안됨>") ? std::string(kNotAssigned) : shown.toStdString();
}

// Every control from here to kEnableLast follows the use-plug-in check box.
constexpr int kEnableFirst = 9000;
// ApplyEnableRule checks each child's control ID against this range, both ends included.
constexpr int kEnableLast = 9111;
// Key labels of button slots 1..6, in slot order.
constexpr int kButtonIds[kButtonSlots] = {IDC_CTRL_BUTTON1, IDC_CTRL_BUTTON2, IDC_CTRL_BUTTON3,
                                          IDC_CTRL_BUTTON4, IDC_CTRL_BUTTON5, IDC_CTRL_BUTTON6};

// StartCapture refuses any label whose ID is outside these two inclusive ranges.
bool IsKeyLabelId(int id) {
    return (id >= IDC_CTRL_TEST && id <= IDC_CTRL_BUTTON6) ||
           (id >= IDC_CTRL_COMBO_FIRST && id <= IDC_CTRL_COMBO_LAST);
}

} // namespace

CControllerDlg::CControllerDlg(std::string programDir, ControllerGame game, ControllerSettings settings,
                               bool useControllerPlugin, QWidget* parent)
    : QDialog(parent), programDir_(std::move(programDir)), game_(std::move(game)),
      buttons_(ButtonLayout::ForBoard(game_.board)), settings_(std::move(settings)),
      useControllerPlugin_(useControllerPlugin), devices_(std::make_unique<CDirectInputDevices>()) {
    setCtrlId(this, IDD_CONTROLLER);
    // Bindings keep their binder's address: the vector never grows after this.
    playerBinders_.reserve(kPlayerCount);
    for (int p = 0; p < kPlayerCount; ++p)
        playerBinders_.emplace_back(this, [this, p] {
            if (p == player_)
                playerBinders_[static_cast<size_t>(p)].FromControls();
        });
    captureTimer_.setInterval(kCaptureTimerMs);
    // The timer is started only by StartCapture and stopped by EndCapture.
    connect(&captureTimer_, &QTimer::timeout, this, &CControllerDlg::OnCaptureTick);
    // Creating the controls must come first, because InitDialog hides and fills them by ID;
    // mnemonics come last, so every caption exists by then.
    CreateControls();
    InitDialog();
    AssignMnemonics(this);
}

CControllerDlg::~CControllerDlg() {
    // A capture still running gives its label's old text back.
    if (capturing_)
        captureLabel_->setText(captureText_);
    captureTimer_.stop();
    // The filter can still be installed after a capture while held keys are being swallowed.
    qApp->removeEventFilter(this);
}

// ---------------------------------------------------------------------------------------------
// Controls

void CControllerDlg::CreateControls() {
    auto keyLabel = [this](int id, const QString& caption) {
        auto* l = new CKeyLabel(caption, this);
        setCtrlId(l, id);
        // Each label passes itself to StartCapture when clicked.
        connect(l, &CKeyLabel::clicked, this, [this, l] { StartCapture(l); });
        return l;
    };
    auto check = [this](int id, const char* text) {
        auto* c = new QCheckBox(tr(text), this);
        setCtrlId(c, id);
        return c;
    };
    auto button = [this](int id, const char* text) {
        auto* b = new QPushButton(tr(text), this);
        setCtrlId(b, id);
        // These buttons do not become the default when focused, so pressing Return does not press
        // them.
        b->setAutoDefault(false);
        return b;
    };

    usePlugin_ = check(IDC_CTRL_USE_PLUGIN, QT_TR_NOOP("controller.kvo 플러그인 사용"));
    // The shared binder ties this box to useControllerPlugin_, which is how UseControllerPlugin()
    // reflects the box after OK.
    binder_.Check(usePlugin_, useControllerPlugin_);

    // Player inputs.
    auto* player = new QGridLayout;
    auto* playerCaption = new QLabel(tr("플레이어 선택"), this);
    playerList_ = new QComboBox(this);
    setCtrlId(playerList_, IDC_CTRL_PLAYER);
    playerList_->addItems({tr("플레이어 1"), tr("플레이어 2")});
    playerList_->setAccessibleName(playerCaption->text());
    playerCaption->setBuddy(playerList_);
    player->addWidget(playerCaption, 0, 0);
    player->addWidget(playerList_, 0, 1);
    QCheckBox* useMM = check(IDC_CTRL_USE_WINMM, QT_TR_NOOP("WinMM 사용"));
    for (size_t p = 0; p < playerBinders_.size(); ++p)
        playerBinders_[p].Check(useMM, settings_.players[p].useMM);
    player->addWidget(useMM, 0, 2);
    const struct {
        int id;
        const char* caption;
    } moves[] = {{IDC_CTRL_COIN, QT_TR_NOOP("동전")}, {IDC_CTRL_START, QT_TR_NOOP("시작")},
                 {IDC_CTRL_UP, QT_TR_NOOP("위")},     {IDC_CTRL_DOWN, QT_TR_NOOP("아래")},
                 {IDC_CTRL_LEFT, QT_TR_NOOP("왼쪽")}, {IDC_CTRL_RIGHT, QT_TR_NOOP("오른쪽")}};
    // Row 0 holds the player list, so the inputs start at row 1.
    int row = 1;
    for (const auto& m : moves) {
        auto* caption = new QLabel(tr(m.caption), this);
        CKeyLabel* l = keyLabel(m.id, caption->text());
        caption->setBuddy(l);
        player->addWidget(caption, row, 0);
        player->addWidget(l, row, 1);
        ++row;
    }
    for (int slot = 1; slot <= kButtonSlots; ++slot) {
        const QString text = tr("버튼 %1").arg(slot);
        auto* caption = new QLabel(text, this);
        // Only slots 3 to 6 get a caption ID, because InitDialog hides only those rows: slot 4's
        // caption gets IDC_CTRL_BUTTON3_LABEL + 1.
        if (slot >= 3)
            setCtrlId(caption, IDC_CTRL_BUTTON3_LABEL + slot - 3);
        CKeyLabel* l = keyLabel(kButtonIds[slot - 1], text);
        caption->setBuddy(l);
        // Autofire IDs run on from IDC_CTRL_AUTOFIRE_FIRST: slot 1 gets that ID and slot 6 gets it
        // plus 5.
        QCheckBox* autofire = check(IDC_CTRL_AUTOFIRE_FIRST + slot - 1, QT_TR_NOOP("자동발사"));
        autofire->setAccessibleName(tr("버튼 %1 자동발사").arg(slot));
        for (size_t p = 0; p < playerBinders_.size(); ++p)
            playerBinders_[p].Check(autofire, settings_.players[p].autofire[static_cast<size_t>(slot - 1)]);
        player->addWidget(caption, row, 0);
        player->addWidget(l, row, 1);
        player->addWidget(autofire, row, 2);
        ++row;
    }
    player->setRowStretch(row, 1);

    // Test and service keys.
    auto* all = new QGroupBox(tr("전체"), this);
    auto* allGrid = new QGridLayout(all);
    const struct {
        int id;
        const char* caption;
    } switches[] = {{IDC_CTRL_TEST, QT_TR_NOOP("테스트")}, {IDC_CTRL_SERVICE, QT_TR_NOOP("서비스")}};
    for (int i = 0; i < 2; ++i) {
        auto* caption = new QLabel(tr(switches[i].caption), all);
        CKeyLabel* l = keyLabel(switches[i].id, caption->text());
        caption->setBuddy(l);
        // Test takes columns 0 and 1, service columns 2 and 3.
        allGrid->addWidget(caption, 0, i * 2);
        allGrid->addWidget(l, 0, i * 2 + 1);
    }

    // Combo keys of the current player, two columns of eight.
    auto* combos = new QGroupBox(tr("콤보설정"), this);
    auto* comboGrid = new QGridLayout(combos);
    for (int k = 1; k <= kComboKeySlots; ++k) {
        const QString text = tr("콤보 %1").arg(k);
        auto* caption = new QLabel(text, combos);
        CKeyLabel* l = keyLabel(IDC_CTRL_COMBO_FIRST + k - 1, text);
        caption->setBuddy(l);
        // eventFilter handles the ToolTip events of these labels.
        l->installEventFilter(this); // the combo hint
        const int r = (k - 1) % 8;
        // Keys 1 to 8 go in columns 0 and 1, and from key 9 on in columns 2 and 3: key 10 gives r
        // = 1, c = 2.
        const int c = (k - 1) / 8 * 2;
        comboGrid->addWidget(caption, r, c);
        comboGrid->addWidget(l, r, c + 1);
    }
    QPushButton* editCombos = button(IDC_CTRL_EDIT_COMBOS, QT_TR_NOOP("콤보 목록 편집"));
    // Row 8 lies below the eight combo rows, and the button spans all four columns.
    comboGrid->addWidget(editCombos, 8, 0, 1, 4, Qt::AlignRight);

    // The plug-in's error log.
    auto* general = new QGroupBox(tr("일반"), this);
    auto* generalRow = new QHBoxLayout(general);
    QCheckBox* noErrorLog = check(IDC_CTRL_NO_ERROR_LOG, QT_TR_NOOP("에러 로그 없음"));
    binder_.Check(noErrorLog, settings_.noError);
    generalRow->addWidget(noErrorLog);
    errorLog_ = new QLineEdit(general);
    setCtrlId(errorLog_, IDC_CTRL_ERROR_LOG_PATH);
    errorLog_->setAccessibleName(tr("에러 로그 파일"));
    // The file's bytes, written back as they were when not edited.
    binder_.Custom([this] { SetFileText(errorLog_, settings_.errorLogPath); },
                   [this] { settings_.errorLogPath = FileTextOf(errorLog_); });
    generalRow->addWidget(errorLog_, 1);

    // Saved layouts.
    auto* layoutRow = new QHBoxLayout;
    auto* layoutCaption = new QLabel(tr("레이아웃"), this);
    layoutList_ = new QComboBox(this);
    setCtrlId(layoutList_, IDC_CTRL_LAYOUT);
    // The model is parented to the list, which owns it.
    layoutModel_ = new CLayoutListModel(layoutList_);
    layoutList_->setModel(layoutModel_);
    // Sized by its minimum contents, not by measuring every name of a file of thousands.
    layoutList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layoutList_->setAccessibleName(layoutCaption->text());
    layoutList_->setMinimumContentsLength(12);
    layoutCaption->setBuddy(layoutList_);
    layoutRow->addWidget(layoutCaption);
    layoutRow->addWidget(layoutList_, 1);
    QPushButton* load = button(IDC_CTRL_LAYOUT_LOAD, QT_TR_NOOP("불러오기"));
    QPushButton* save = button(IDC_CTRL_LAYOUT_SAVE, QT_TR_NOOP("저장"));
    QPushButton* remove = button(IDC_CTRL_LAYOUT_DELETE, QT_TR_NOOP("삭제"));
    layoutRow->addWidget(load);
    layoutRow->addWidget(save);
    layoutRow->addWidget(remove);

    auto* right = new QVBoxLayout;
    right->addWidget(all);
    right->addWidget(combos);
    right->addWidget(general);
    right->addLayout(layoutRow);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(player);
    columns->addSpacing(12);
    columns->addLayout(right, 1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(usePlugin_);
    root->addLayout(columns);
    AddButtonRow(this, root, {.okAutoDefault = false});

    // Connected only after the items are added, so the index set by addItems does not reach
    // OnPlayerChanged before InitDialog runs.
    connect(playerList_, &QComboBox::currentIndexChanged, this, &CControllerDlg::OnPlayerChanged);
    connect(usePlugin_, &QCheckBox::toggled, this, &CControllerDlg::OnUsePlugin);
    // The box is found again by its ID; it is the one bound to settings_.noError above.
    connect(Check(IDC_CTRL_NO_ERROR_LOG), &QCheckBox::toggled, this, &CControllerDlg::OnNoErrorLog);
    // Kept at once, so switching players cannot undo a path being typed.
    connect(errorLog_, &QLineEdit::textEdited, this, [this] { binder_.NotifyEdited(); });
    connect(editCombos, &QPushButton::clicked, this, &CControllerDlg::OnEditCombos);
    connect(load, &QPushButton::clicked, this, &CControllerDlg::OnLoadLayout);
    connect(save, &QPushButton::clicked, this, &CControllerDlg::OnSaveLayout);
    connect(remove, &QPushButton::clicked, this, &CControllerDlg::OnDeleteLayout);
}

CKeyLabel* CControllerDlg::Label(int id) const {
    // GetDlgItem takes a non-const widget, hence the const_cast; the cast to CKeyLabel relies on
    // the ID naming one.
    return static_cast<CKeyLabel*>(GetDlgItem(const_cast<CControllerDlg*>(this), id));
}

QCheckBox* CControllerDlg::Check(int id) const {
    return static_cast<QCheckBox*>(GetDlgItem(const_cast<CControllerDlg*>(this), id));
}

// The reference points into settings_: test and service are shared, and every other slot belongs
// to the shown player, player_.
std::string& CControllerDlg::SlotOf(int id) {
    PlayerControls& p = settings_.players[static_cast<size_t>(player_)];
    switch (id) {
    case IDC_CTRL_TEST:
        return settings_.test;
    case IDC_CTRL_SERVICE:
        return settings_.services;
    case IDC_CTRL_COIN:
        return p.coin;
    case IDC_CTRL_START:
        return p.start;
    case IDC_CTRL_UP:
        return p.up;
    case IDC_CTRL_DOWN:
        return p.down;
    case IDC_CTRL_LEFT:
        return p.left;
    case IDC_CTRL_RIGHT:
        return p.right;
    default:
        break;
    }
    // Button IDs are looked up in kButtonIds rather than computed from an offset.
    for (int slot = 0; slot < kButtonSlots; ++slot)
        if (kButtonIds[slot] == id)
            return p.buttons[static_cast<size_t>(slot)];
    // Any other ID is taken as a combo key: IDC_CTRL_COMBO_FIRST + 3 gives comboKeys[3].
    return p.comboKeys[static_cast<size_t>(id - IDC_CTRL_COMBO_FIRST)];
}

// ---------------------------------------------------------------------------------------------
// Initialisation and data exchange

void CControllerDlg::InitDialog() {
    // Rows of buttons the board does not have (every board has at least two).
    for (int slot = std::max(buttons_.count + 1, 3); slot <= kButtonSlots; ++slot) {
        // With a count of 4 the loop runs over slots 5 and 6; with a count of 1 it still starts at
        // slot 3, so slots 1 and 2 always stay shown.
        Label(kButtonIds[slot - 1])->hide();
        Check(IDC_CTRL_AUTOFIRE_FIRST + slot - 1)->hide();
        GetDlgItem(this, IDC_CTRL_BUTTON3_LABEL + slot - 3)->hide();
    }

    // If the file does not open, the list stays empty and SelectedLayout returns null.
    if (OpenControllerLayouts(layouts_, programDir_))
        layoutModel_->Reset(LayoutNames(layouts_));

    setWindowTitle(FileTextToQString(game_.description + " controller setup"));

    player_ = 0;

    // Devices and their baselines are set up before any capture can poll them.
    devices_->CreateJoysticks();
    devices_->CreateKeyboard();
    devices_->TakeBaselines();

    // Index 0 matches player_; it is set before FillControls shows that player.
    playerList_->setCurrentIndex(0);
    FillControls();
    capturing_ = false;
}

void CControllerDlg::FillControls() {
    // The shared values go first, then the shown player's boxes.
    binder_.ToControls();
    playerBinders_[static_cast<size_t>(player_)].ToControls();
    for (CKeyLabel* l : findChildren<CKeyLabel*>())
        l->setText(ShownInput(SlotOf(ctrlId(l))));
    // The enable rule runs after the binder has set the plug-in box, so it sees the loaded state.
    ApplyEnableRule();
    UpdateComboHints();
}

void CControllerDlg::ReadControls() {
    binder_.FromControls();
    playerBinders_[static_cast<size_t>(player_)].FromControls();
    for (CKeyLabel* l : findChildren<CKeyLabel*>())
        SlotOf(ctrlId(l)) = StoredInput(l->text());
}

void CControllerDlg::ApplyEnableRule() {
    const bool on = usePlugin_->isChecked();
    for (QWidget* w : findChildren<QWidget*>()) {
        const int id = ctrlId(w);
        // Only widgets given an ID inside the range follow the box.
        if (id >= kEnableFirst && id <= kEnableLast)
            w->setEnabled(on);
    }
    if (on)
        errorLog_->setEnabled(!Check(IDC_CTRL_NO_ERROR_LOG)->isChecked());
    // This runs after the range rule, so for combo key labels its result wins.
    ApplyComboKeyRule();
}

void CControllerDlg::ApplyComboKeyRule() {
    const bool on = usePlugin_->isChecked();
    for (int k = 1; k <= kComboKeySlots; ++k)
        Label(IDC_CTRL_COMBO_FIRST + k - 1)
            ->setEnabled(on && !settings_.combos[static_cast<size_t>(k - 1)].text.empty());
}

QString CControllerDlg::ComboHint(int k) const {
    // An out-of-range key gives an empty hint.
    if (k < 1 || k > kComboKeySlots)
        return QString();
    const Combo& c = settings_.combos[static_cast<size_t>(k - 1)];
    // An empty description still gives the parentheses, as in "text ()".
    return Q(c.text + " (" + c.description + ")");
}

void CControllerDlg::UpdateComboHints() {
    for (int k = 1; k <= kComboKeySlots; ++k)
        Label(IDC_CTRL_COMBO_FIRST + k - 1)->setToolTip(ComboHint(k));
}

// ---------------------------------------------------------------------------------------------
// Capture

void CControllerDlg::StartCapture(CKeyLabel* label) {
    // A second click during a capture, a null label or a non-key ID is ignored.
    if (capturing_ || !label || !IsKeyLabelId(ctrlId(label)))
        return;
    // Switching players or the plug-in during a capture would change which slot SlotOf picks or
    // which labels are enabled, so both controls are disabled until EndCapture.
    playerList_->setEnabled(false);
    usePlugin_->setEnabled(false);
    capturing_ = true;
    captureLabel_ = label;
    // The old text is kept for a cancel and for any command that ends the capture early.
    captureText_ = label->text();
    label->setText(Q(kPressKeyOrButton));
    // Keys pressed before the capture do not count.
    devices_->Keyboard().Clear();
    // The filter is installed only when it is not still in place from the last capture's
    // swallowing.
    if (!swallowingKeys_)
        qApp->installEventFilter(this);
    // From here on the capture itself keeps the filter installed.
    swallowingKeys_ = false;
    captureTimer_.start();
}

void CControllerDlg::OnCaptureTick() {
    if (!capturing_)
        return;
    std::optional<CapturedInput> got = devices_->CaptureTick();
    // Nothing captured yet: polling goes on at the next tick.
    if (!got)
        return;
    // A cancel gives back the old text; any other input shows the device's name for it.
    EndCapture(got->cancels ? captureText_ : Q(got->displayName));
}

void CControllerDlg::EndCapture(const QString& text) {
    captureLabel_->setText(text);
    // ReadControls stores the new text into the label's slot through StoredInput.
    ReadControls();
    playerList_->setEnabled(true);
    usePlugin_->setEnabled(true);
    capturing_ = false;
    captureLabel_ = nullptr;
    captureTimer_.stop();
    // A key still held (Return, Escape) must not reach the dialog as a repeat and end it.
    swallowingKeys_ = devices_->Keyboard().AnyDown();
    if (!swallowingKeys_)
        qApp->removeEventFilter(this);
}

bool CControllerDlg::FilterKeyEvent(QEvent* event) {
    // eventFilter calls this only for ShortcutOverride, KeyPress and KeyRelease events, so the
    // cast holds.
    auto* key = static_cast<QKeyEvent*>(event);
    CKeyboardDevice& keyboard = devices_->Keyboard();
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // While only swallowing, a first shortcut override passes and only its repeats are held
        // back.
        if (!capturing_ && !key->isAutoRepeat())
            return false;
        event->accept(); // no shortcut fires; the key press follows and is taken below
        return true;
    case QEvent::KeyPress:
        // Auto-repeats never reach the dialog, whether capturing or swallowing.
        if (key->isAutoRepeat())
            return true;
        if (!capturing_) {
            // A new key after a capture is the user's again.
            swallowingKeys_ = false;
            keyboard.Clear();
            qApp->removeEventFilter(this);
            return false;
        }
        // During a capture the press is recorded by scan code and kept from the dialog.
        keyboard.KeyDown(ScanCodeOfKeyEvent(*key));
        return true;
    case QEvent::KeyRelease:
        if (key->isAutoRepeat())
            return true;
        // Releases are always tracked, so the swallowing ends once the last held key is up.
        keyboard.KeyUp(ScanCodeOfKeyEvent(*key));
        if (!capturing_ && !keyboard.AnyDown()) {
            swallowingKeys_ = false;
            qApp->removeEventFilter(this);
        }
        return true;
    default:
        return false;
    }
}

bool CControllerDlg::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ToolTip) {
        const int id = ctrlId(watched);
        if (id >= IDC_CTRL_COMBO_FIRST && id <= IDC_CTRL_COMBO_LAST) {
            // The hint appears 15 pixels to the right of the cursor, and returning true keeps Qt's
            // own tooltip from showing.
            const QPoint at = static_cast<QHelpEvent*>(event)->globalPos() + QPoint(15, 0);
            QToolTip::showText(at, ComboHint(id - IDC_CTRL_COMBO_FIRST + 1), static_cast<QWidget*>(watched));
            return true;
        }
    }
    if ((capturing_ || swallowingKeys_) &&
        (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride)) {
        // Only the keys meant for this dialog: its widgets or its own window.
        const auto* widget = qobject_cast<QWidget*>(watched);
        // A widget counts if its window is this dialog; any other object counts only if it is this
        // dialog's window handle.
        const bool ours =
            widget ? widget->window() == this : (watched == windowHandle() && windowHandle() != nullptr);
        if (ours)
            return FilterKeyEvent(event);
    }
    if (type == QEvent::WindowDeactivate && watched == this)
        devices_->Keyboard().Clear(); // releases are not seen while another window has the keys
    return QDialog::eventFilter(watched, event);
}

void CControllerDlg::done(int result) {
    // A running capture gives its slot back first, so the press-key prompt is never stored.
    if (capturing_)
        EndCapture(captureText_);
    if (result == QDialog::Accepted)
        ReadControls();
    QDialog::done(result);
}

// ---------------------------------------------------------------------------------------------
// Commands

void CControllerDlg::OnPlayerChanged(int index) {
    // An index of -1, or any other index outside the player range, is ignored.
    if (index < 0 || index >= kPlayerCount)
        return;
    player_ = index;
    // Nothing needs reading first: the binders, captures and path edits keep settings_ current as
    // they change.
    FillControls();
}

void CControllerDlg::OnUsePlugin(bool on) {
    // ApplyEnableRule reads the box's state itself.
    ApplyEnableRule();
}

void CControllerDlg::OnNoErrorLog(bool on) {
    errorLog_->setEnabled(!on && usePlugin_->isChecked());
}

void CControllerDlg::OnEditCombos() {
    if (capturing_)
        EndCapture(captureText_);
    CControllerCombos editor(programDir_, FileTextToQString(game_.description), game_.setName,
                             settings_.combos, this);
    editor.SetBoard(game_.board);
    if (RunModal(editor) != QDialog::Accepted)
        return;
    settings_.combos = editor.Combos();
    // New or cleared combo texts change which combo keys are enabled and what their hints say.
    ApplyComboKeyRule();
    UpdateComboHints();
}

const std::string* CControllerDlg::SelectedLayout() const {
    const int row = layoutList_->currentIndex();
    // The pointer points into the model and stays valid only until the model changes.
    return row >= 0 ? &layoutModel_->Name(row) : nullptr;
}

void CControllerDlg::OnLoadLayout() {
    if (capturing_)
        EndCapture(captureText_);
    const std::string* name = SelectedLayout();
    if (!name)
        return; // nothing chosen: the assignments stay as they are
    // The whole of settings_ is replaced, both players, test, service and combos, and FillControls
    // then shows it.
    settings_ = LoadLayout(layouts_, *name, programDir_);
    FillControls();
}

void CControllerDlg::OnSaveLayout() {
    if (capturing_)
        EndCapture(captureText_);
    // Reading the controls first makes the saved layout match what is on screen.
    ReadControls();
    const std::string* selected = SelectedLayout();
    const std::string original = selected ? *selected : std::string();
    // The prompt starts with the name shown in the list.
    CInputDlg prompt(QStringLiteral("Enter name"), layoutList_->currentText(), this);
    if (RunModal(prompt) != QDialog::Accepted)
        return;
    // The selected name left as it was saves over that layout, by the bytes in the file.
    const std::string name = FileTextFromQString(prompt.Text(), original);
    // A failed save leaves the list unchanged.
    if (!SaveLayout(layouts_, name, settings_))
        return;
    // Insert returns the row of the name, which then becomes the selection.
    layoutList_->setCurrentIndex(layoutModel_->Insert(name));
}

void CControllerDlg::OnDeleteLayout() {
    if (capturing_)
        EndCapture(captureText_);
    const std::string* selected = SelectedLayout();
    if (!selected)
        return;
    // The name is copied because selected points into the model row that is removed below.
    const std::string name = *selected;
    if (ShowMessage("Are you sure", "Delete " + layoutList_->currentText().toStdString(), MsgButtons::YesNo,
                    MsgIcon::Question) != MsgAnswer::Yes)
        return;
    layoutModel_->Remove(layoutList_->currentIndex());
    // The layout is deleted from the file by the copied name, after its row has left the list.
    DeleteLayout(layouts_, name);
}
