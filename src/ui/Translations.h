#pragma once

class QCoreApplication;

namespace ui {

// Installs Qt's own Japanese texts ("qtbase_ja" from Qt's translations
// folder), whatever the user's locale, so that the buttons of message boxes,
// the file dialog and the edit menus read in Japanese like the rest of the
// window. Call it before the first widget is created. Returns false when the
// translation is not installed; the texts then stay in English.
bool InstallJapaneseTranslations(QCoreApplication &application);

} // namespace ui
