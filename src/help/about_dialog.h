#pragma once

#include <QDialog>
#include <QUrl>

class QFrame;
class QLabel;
class QPushButton;

namespace orvanta {

class LinkLabel;
class MessageBoxes;
class UrlOpener;

// The About window "关于": the program's picture, its shadowed title, and
// the maker's web page and mail address as links.
class AboutDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr QSize kClientSize{325, 135};
    static const QUrl kWebPage;
    static const QUrl kMailAddress;

    // The licences, the window's hint.
    static QString licence();

    AboutDialog(UrlOpener& opener, MessageBoxes& messages, QWidget* parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createPictures();
    void createLinks();
    void dimLinks();
    void highlightLink(QLabel* link);
    void openLink(const QUrl& url);
    void setLinkLook(QLabel* link, bool hovered);

    UrlOpener& opener_;
    MessageBoxes& messages_;
    QFrame* frame_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* titleShadow_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* smallPicture_ = nullptr;
    QPushButton* okButton_ = nullptr;
    LinkLabel* webLink_ = nullptr;
    LinkLabel* mailLink_ = nullptr;
};

}  // namespace orvanta
