/*
 * Stores the language choice in the settings file, resolves Automatic against the desktop's
 * language list, and swaps the translators installed in the application. One function-local static
 * owns the current translators and records the resolved language, and InstalledLanguage reports
 * it. The menu from AddLanguageMenu writes and installs a choice when it is picked, and re-ticks
 * the stored choice each time it opens.
 */
#include "app/gui/Language.h"

#include "app/IniFile.h"
#include "app/ProgramSettings.h"
#include "ui/CtrlId.h"
#include "ui/ResourceIds.h"
#include "ui/Translation.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QTranslator>

#include <memory>

namespace PS = ProgramSettings;

namespace {

constexpr const char* kContext = "Language";

// Owns the installed translators for as long as they stay installed, because QCoreApplication
// keeps only pointers to them.
struct Installed {
    UiLanguage language = UiLanguage::Korean;
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

// Qt's own texts in `locale`, from the translations the system has.
std::unique_ptr<QTranslator> QtTranslator(const QString& locale) {
    auto translator = std::make_unique<QTranslator>();
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Tries the qtbase_ catalogue, then qt_. It returns nullptr when neither loads, and the caller
    // then installs no Qt translator.
    if (translator->load(QStringLiteral("qtbase_") + locale, dir) ||
        translator->load(QStringLiteral("qt_") + locale, dir))
        return translator;
    return nullptr;
}

} // namespace

UiLanguage ReadLanguageSetting(const CIniFile& settings) {
    const std::string value = PS::ReadText(settings, PS::kLanguage);
    // Any other stored text, the missing key's "auto" included, falls back to Automatic.
    if (value == "ko")
        return UiLanguage::Korean;
    if (value == "en")
        return UiLanguage::English;
    return UiLanguage::Automatic;
}

void WriteLanguageSetting(CIniFile& settings, UiLanguage language) {
    const char* value = language == UiLanguage::Korean    ? "ko"
                        : language == UiLanguage::English ? "en"
                                                          : "auto";
    settings.SetValue(PS::kLanguage.section, PS::kLanguage.key, value);
}

UiLanguage ResolveLanguage(UiLanguage choice, const QStringList& uiLanguages) {
    if (choice != UiLanguage::Automatic)
        return choice;
    if (uiLanguages.isEmpty())
        return UiLanguage::English;
    // "ko", "ko-KR", "ko_KR.UTF-8"
    const QString first = uiLanguages.front().toLower();
    // Only the first entry counts: {"en-US", "ko-KR"} resolves to English, and "KO_kr" lowercases
    // to "ko_kr" and resolves to Korean. Requiring "-" or "_" after "ko" keeps a tag such as "kok"
    // English.
    return first == QLatin1String("ko") || first.startsWith(QLatin1String("ko-")) ||
                   first.startsWith(QLatin1String("ko_"))
               ? UiLanguage::Korean
               : UiLanguage::English;
}

UiLanguage ResolveLanguage(UiLanguage choice) {
    return ResolveLanguage(choice, QLocale::system().uiLanguages());
}

void InstallLanguage(UiLanguage language) {
    language = ResolveLanguage(language);
    Installed& now = Current();
    // The old translators are removed from the application before reset destroys them, so the
    // application never holds a pointer to a deleted translator.
    if (now.program)
        QCoreApplication::removeTranslator(now.program.get());
    if (now.qt)
        QCoreApplication::removeTranslator(now.qt.get());
    now.program.reset();
    now.qt.reset();
    now.language = language;
    if (language == UiLanguage::English) {
        auto program = std::make_unique<QTranslator>();
        // If the embedded English catalogue fails to load, no program translator is installed and
        // the Korean source texts show, while `language` still records English.
        if (program->load(QStringLiteral(":/i18n/KiVoGUI_en.qm"))) {
            QCoreApplication::installTranslator(program.get());
            now.program = std::move(program);
        }
    } else {
        // Qt's source texts are English: only Korean needs Qt's translation.
        now.qt = QtTranslator(QStringLiteral("ko"));
        if (now.qt)
            QCoreApplication::installTranslator(now.qt.get());
    }
}

UiLanguage InstalledLanguage() {
    return Current().language;
}

QMenu* AddLanguageMenu(QMenu* view, CIniFile& settings) {
    auto* menu = new QMenu(view);
    SetTrText(menu->menuAction(), kContext, QT_TRANSLATE_NOOP("Language", "언어(&L)"));
    view->addMenu(menu);
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    struct Item {
        int id;
        UiLanguage language;
    };
    // Each action's control id is what the aboutToShow handler below matches to decide which item
    // to tick.
    for (const Item item : {Item{ID_VIEW_LANGUAGE_AUTO, UiLanguage::Automatic},
                            Item{ID_VIEW_LANGUAGE_KOREAN, UiLanguage::Korean},
                            Item{ID_VIEW_LANGUAGE_ENGLISH, UiLanguage::English}}) {
        QAction* action = menu->addAction(QString());
        // The two languages are named in their own language, so either reader finds theirs.
        if (item.language == UiLanguage::Automatic)
            SetTrText(action, kContext, QT_TRANSLATE_NOOP("Language", "자동(&A)"));
        else
            action->setText(item.language == UiLanguage::Korean ? QStringLiteral("한국어(&K)")
                                                                : QStringLiteral("English(&E)"));
        setCtrlId(action, item.id);
        action->setCheckable(true);
        group->addAction(action);
        // The store is captured by reference, so `settings` must outlive the menu and its actions.
        QObject::connect(action, &QAction::triggered, menu, [&settings, language = item.language] {
            WriteLanguageSetting(settings, language);
            InstallLanguage(language);
        });
    }
    // The ticks are recomputed from the stored setting each time the menu opens, so they follow
    // changes made to the store by other code.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &settings] {
        const UiLanguage chosen = ReadLanguageSetting(settings);
        for (QAction* a : menu->actions())
            a->setChecked((ctrlId(a) == ID_VIEW_LANGUAGE_AUTO && chosen == UiLanguage::Automatic) ||
                          (ctrlId(a) == ID_VIEW_LANGUAGE_KOREAN && chosen == UiLanguage::Korean) ||
                          (ctrlId(a) == ID_VIEW_LANGUAGE_ENGLISH && chosen == UiLanguage::English));
    });
    return menu;
}
