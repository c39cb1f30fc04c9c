#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace orvanta {

namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    // Reached only by a value outside the enumeration.
    return QMessageBox::NoIcon;
}

}  // namespace

MessageAnswer QtMessageBoxes::show(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                                   MessageButtons buttons)
{
    QMessageBox box(toQtIcon(icon), caption, text, QMessageBox::NoButton, owner);
    if (buttons == MessageButtons::Ok) {
        box.setDefaultButton(
            box.addButton(QCoreApplication::translate("MessageBoxes", "确定"), QMessageBox::AcceptRole));
        box.exec();
        // There is one possible answer, so how the box was closed does not matter.
        return MessageAnswer::Ok;
    }
    if (buttons == MessageButtons::OverwriteDiscard) {
        QPushButton* overwrite =
            box.addButton(QCoreApplication::translate("MessageBoxes", "覆盖"), QMessageBox::DestructiveRole);
        QPushButton* discard =
            box.addButton(QCoreApplication::translate("MessageBoxes", "放弃"), QMessageBox::RejectRole);
        box.setDefaultButton(discard);
        // Escape or the window's close button counts as discarding, so overwriting takes a
        // deliberate choice of that button.
        box.setEscapeButton(discard);
        box.exec();
        return box.clickedButton() == overwrite ? MessageAnswer::Overwrite : MessageAnswer::Discard;
    }
    QPushButton* yes = box.addButton(QCoreApplication::translate("MessageBoxes", "是(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QCoreApplication::translate("MessageBoxes", "否(&N)"), QMessageBox::NoRole);
    // Closing the box without choosing a button gives Cancel, which the last return reports.
    box.setEscapeButton(box.addButton(QCoreApplication::translate("MessageBoxes", "取消"), QMessageBox::RejectRole));
    box.setDefaultButton(yes);
    box.exec();
    if (box.clickedButton() == yes)
        return MessageAnswer::Yes;
    if (box.clickedButton() == no)
        return MessageAnswer::No;
    return MessageAnswer::Cancel;
}

void centreOnOwnersScreen(QWidget& window)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    // The parent may be a widget inside a window, so its top-level window is the one to measure.
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Before it is shown a window has no frame yet: it will get one like its owner's.
    const QSize frame = owner ? owner->frameGeometry().size() - owner->size() : QSize();
    // The frame is added because move() places the outer corner: a 400 by 300 window whose owner's
    // frame adds 8 by 32 is centred as 408 by 332.
    QRect placed(QPoint(), window.size() + frame);
    placed.moveCenter(screen->availableGeometry().center());
    window.move(placed.topLeft());
}

void QtModalRunner::run(QDialog& dialog)
{
    centreOnOwnersScreen(dialog);
    dialog.exec();
}

std::optional<QString> QtSaveDialog::askFileName(QWidget* owner, const QString& caption, const QString& offered,
                                                 const QString& kind, const QString& suffix)
{
    QFileDialog dialog(owner, caption, offered, kind);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(suffix);
    centreOnOwnersScreen(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

}  // namespace orvanta
