#pragma once

class QUrl;

namespace orvanta {

// Opens an address with the desktop's program for it, behind an interface so
// tests see what would be opened. Returns whether it could.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl& url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override;
};

}  // namespace orvanta
