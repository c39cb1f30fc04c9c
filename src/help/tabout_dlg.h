/*
 * Declares a fixed-size dialog whose controls and handlers are public, while opening and styling
 * the links stay private. Mouse and key events enter through the two overrides, which pass them to
 * the handlers.
 */
#pragma once

#include <QDialog>
#include <QUrl>

class QFrame;
class QLabel;
class QPushButton;

namespace orvanta {

class MessageBoxes;
class UrlOpener;

// The About window "关于": the program's picture, its shadowed title, and
// the maker's web page and mail address as links.
class TAboutDlg final : public QDialog {
public:
    static constexpr QSize kClientSize{325, 135};
    static const QString kLicence;
    static const QUrl kWebPage;
    static const QUrl kMailAddress;

    TAboutDlg(UrlOpener& opener, MessageBoxes& messages, QWidget* parent = nullptr);

    // Null until the constructor body creates them; as children of the dialog they are deleted
    // with it.
    QFrame* Bevel1 = nullptr;
    QLabel* aboutIcon = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;

    void OKBtnClick();
    void FormMouseMove();
    void Label3MouseMove();
    void Label6MouseMove();
    void Label3Click();
    void EmailClick();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openLink(const QUrl& url);
    void setLinkLook(QLabel* label, bool hovered, bool italic);

    // Borrowed, not owned: both must outlive the dialog.
    UrlOpener& opener_;
    MessageBoxes& messages_;
};

}  // namespace orvanta
