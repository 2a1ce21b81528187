#pragma once
class QLocale;
class QTranslator;

namespace gondar::app {

// Installs Qt's own translations (standard buttons, file and print dialogs) for `locale` in the running
// application, from the folder "translations" beside the executable or else Qt's installed ones. Returns the
// installed translator, owned by the application, or nullptr when Qt has none for that language.
QTranslator* installQtTranslations(const QLocale& locale);

} // namespace gondar::app
