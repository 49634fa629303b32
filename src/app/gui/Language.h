#pragma once
// The interface language: Korean (the source language of every text) or English, chosen from
// the View menu and stored in KiVoGUI.ini, or taken from the desktop. Installing a language
// loads the program's translation and Qt's own (standard buttons, file dialog); Qt then sends
// every open window a language-change event, which relabels it.

#include <QStringList>

class CIniFile;
class QMenu;

enum class UiLanguage { Automatic, Korean, English };

UiLanguage ReadLanguageSetting(const CIniFile& settings);
void WriteLanguageSetting(CIniFile& settings, UiLanguage language);

// Korean or English. Automatic is Korean when the first of `uiLanguages` (the desktop's, most
// wanted first) is Korean, English otherwise.
UiLanguage ResolveLanguage(UiLanguage choice, const QStringList& uiLanguages);
UiLanguage ResolveLanguage(UiLanguage choice);

// Installs the translators of `language` (Automatic is resolved first), replacing the previous
// ones. Korean installs no translation of the program's texts: they are its source texts.
void InstallLanguage(UiLanguage language);
// Korean or English: what is installed now (Korean before any installation).
UiLanguage InstalledLanguage();

// Adds the language submenu to `view`. Its three items carry ID_VIEW_LANGUAGE_*, the stored
// choice is ticked; choosing one stores it in `settings` and installs it at once.
QMenu* AddLanguageMenu(QMenu* view, CIniFile& settings);
