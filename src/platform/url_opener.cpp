/*
 * Hands the address to Qt's desktop services and passes on their answer.
 */
#include "platform/url_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace orvanta {

bool DesktopUrlOpener::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

}  // namespace orvanta
