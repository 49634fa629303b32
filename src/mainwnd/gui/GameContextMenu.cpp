/*
 * Builds the game list's context menu once, tagging each action with its command id so the
 * window's command lookup finds it like a main-menu command. Each time the menu opens, Update
 * re-translates the stored texts and sets the title, labels and enabled states from the window's
 * selected game, check boxes, shown configuration and the screenshot panel. Exec pauses the
 * panel's picture rollover, runs Update, shows the menu modally and resumes the rollover once the
 * menu closes.
 */
#include "mainwnd/gui/GameContextMenu.h"

#include "catalogue/GameRows.h"
#include "launch/GameConfig.h"
#include "mainwnd/gui/ScreenshotPanel.h"
#include "ui/CtrlId.h"
#include "ui/DialogText.h"
#include "ui/GameListModel.h"
#include "ui/LauncherContext.h"
#include "ui/ResourceIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

#include <string>

CGameContextMenu::CGameContextMenu(ILauncherContext& window, CScreenshotPanel& screenshots)
    : QObject(window.DialogParent()), window_(window), screenshots_(screenshots),
      menu_(new QMenu(window.DialogParent())) {
    setCtrlId(menu_, IDR_GAME_CONTEXT);
    // Each action keeps its untranslated text in its data, so Update can translate it again on
    // every open and a language switch shows up in the next menu.
    auto add = [this](int id, const char* text) {
        QAction* a = menu_->addAction(tr(text));
        setCtrlId(a, id);
        a->setData(Q(text)); // the resource text, restored (translated) each time the menu opens
        return a;
    };
    add(ID_CTX_GAME_NAME, "thename");
    menu_->addSeparator();
    add(ID_CTX_RUN_WITHOUT_SAVING, QT_TR_NOOP("저장안함 및 실행(&n)"));
    add(ID_CTX_SAVE_AND_RUN, QT_TR_NOOP("저장 및 실행(&R)"));
    menu_->addSeparator();
    add(ID_CTX_GAME_SETTINGS, QT_TR_NOOP("게임 설정 편집"));
    add(ID_CTX_CONTROLLER, QT_TR_NOOP("조종기 배치 편집"));
    add(ID_CTX_TRAINER, QT_TR_NOOP("트레이너 사용"));
    menu_->addSeparator();
    add(ID_CTX_NEXT_IMAGE, QT_TR_NOOP("다음 이미지 덧 보기"));
    add(ID_CTX_IMAGE_AS_DEFAULT, QT_TR_NOOP("이미지를 기본값으로 설정"));
    menu_->addSeparator();
    add(ID_CTX_VERIFY_GAME, QT_TR_NOOP("이 게임의 ROM 내용 검사"));
}

void CGameContextMenu::Update() {
    // Separators carry no data and are skipped; the name action is translated here too, but its
    // text is replaced just below.
    for (QAction* a : menu_->actions())
        if (a->data().isValid())
            a->setText(tr(a->data().toString().toUtf8().constData()));
    QWidget* host = window_.DialogParent();
    const GameRow* game = window_.SelectedGame();
    const bool selected = !window_.SelectedSetName().empty();
    // checked reads the check state of the window's button with that id.
    auto cmd = [host](int id) { return GetCommand(host, id); };
    auto checked = [host](int id) {
        return static_cast<QAbstractButton*>(GetDlgItem(host, id))->isChecked();
    };

    QAction* name = cmd(ID_CTX_GAME_NAME);
    if (selected && game) {
        // The description is cut at its first colon unless the colon leads: "Game: Part 2" shows
        // "Game", while ":Game" stays whole.
        std::string title = CellText(*game, static_cast<int>(GameColumn::Description));
        const size_t colon = title.find(':');
        if (colon != std::string::npos && colon != 0)
            title.resize(colon);
        name->setText(DisplayText(title)); // a title of megabytes is cut as in the list
        name->setEnabled(true);
    } else {
        name->setText(QStringLiteral("Nothing selected"));
        name->setEnabled(false);
    }
    // The enabled state follows a non-empty selected set name, not just a selected row, so a row
    // without a set name leaves these commands off.
    for (int id : {ID_CTX_RUN_WITHOUT_SAVING, ID_CTX_SAVE_AND_RUN, ID_CTX_GAME_SETTINGS, ID_CTX_CONTROLLER,
                   ID_CTX_TRAINER, ID_CTX_VERIFY_GAME})
        cmd(id)->setEnabled(selected);
    // The settings, controller and trainer items read "edit" while their feature is on and "use"
    // while it is off, so one id serves both.
    if (selected) {
        cmd(ID_CTX_GAME_SETTINGS)
            ->setText(checked(IDC_USE_GAME_SETTINGS) ? QStringLiteral("Edit Game specific config")
                                                     : tr("게임 개별 설정 사용"));
        cmd(ID_CTX_CONTROLLER)
            ->setText(window_.ShownConfig().Flags().useController ? QStringLiteral("Edit Controller config")
                                                                  : tr("조종기 플러그인 사용"));
        cmd(ID_CTX_TRAINER)
            ->setText(checked(IDC_USE_TRAINER) ? QStringLiteral("Edit Trainer config")
                                               : QStringLiteral("Use Trainer"));
    }
    // Setting the picture as default also needs a picture other than the main one to be on show.
    cmd(ID_CTX_NEXT_IMAGE)->setEnabled(selected && screenshots_.HasImages());
    cmd(ID_CTX_IMAGE_AS_DEFAULT)
        ->setEnabled(selected && screenshots_.HasImages() && !screenshots_.ShowsMainPicture());
}

void CGameContextMenu::Exec(const QPoint& globalPos) {
    // The rollover is paused before Update reads the panel, so the picture states it shows hold
    // while the menu is open.
    screenshots_.PauseRollover();
    Update();
    menu_->exec(globalPos);
    screenshots_.ResumeRollover();
}
