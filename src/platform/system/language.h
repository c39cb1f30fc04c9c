#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace orvanta {

// The program's texts are Simplified Chinese; readers whose desktop speaks
// the Chinese of Taiwan, or of Hong Kong and Macau, get them in Traditional
// characters with those places' words.
enum class Script { Simplified, Taiwan, HongKong };

// The language the desktop asks for, as every desktop program reads it: the
// first of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG that is
// set. zh_TW and zh_Hant give Taiwan's texts, zh_HK and zh_MO Hong Kong's,
// anything else the designed Simplified ones.
Script scriptForLocale(const QString& locale);
Script scriptFromEnvironment();

// Tells fontconfig the script's language, so that the faces it picks for
// Chinese draw it with that place's glyph shapes; before the application is
// made, and only where the desktop has not said so itself.
void tellFontsTheLanguage(Script script);

// Shows the program's texts and Qt's own (buttons, the print and file
// dialogs, the command line's messages) in the script's Chinese, whatever
// the system's language, and has Qt and fontconfig prefer the script's
// glyph shapes. Call once, before any text is made. A Traditional script
// becomes the default locale's (QLocale().script()).
void installProgramLanguage(QCoreApplication& app, Script script);

// The default locale, as the program's language left it, in Traditional characters.
bool speaksTraditional();

}  // namespace orvanta
