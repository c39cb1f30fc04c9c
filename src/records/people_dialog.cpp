// The people dialog: browsing the rows of the people file, editing one in the
// strip below the list, and storing them back.
#include "records/people_dialog.h"

#include "platform/dialogs.h"
#include "platform/drawing/fonts.h"
#include "platform/handler_guard.h"
#include "platform/scoped_clear.h"
#include "platform/system/atomic_file.h"
#include "platform/system/file_io.h"
#include "platform/text/gbk.h"
#include "platform/text/gbk_rows.h"
#include "platform/widgets/label.h"
#include "platform/widgets/row_list.h"
#include "platform/widgets/spin_edit.h"
#include "records/dialog_fields.h"
#include "records/people_file.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QValidator>
#include <algorithm>
#include <tuple>

namespace orvanta {

namespace {

constexpr int kRowHeight = 15;
// This limits typing only; the row's name column has its own limit, kNameBytes, to which
// formatRow() cuts the name on confirming.
constexpr int kNameEditBytes = 64;

const QColor kTeal(0, 128, 128);
const QColor kAqua(0, 255, 255);

// Names are limited in GBK bytes, as the file counts them.
class GbkLengthValidator final : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid makes the line edit refuse the keystroke or paste that would pass the limit.
    // Characters of two GBK bytes fill it after 32, plain ASCII after 64.
    State validate(QString& input, int&) const override
    {
        return toGbk(input).size() <= kNameEditBytes ? Acceptable : Invalid;
    }
};

// A button of the column beside the list; a screen reader calls it by its caption.
QPushButton* makeButton(QWidget* parent, const QString& text, const QString& hint, int top)
{
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(text);
    button->setToolTip(hint);
    // Push buttons in a dialog are auto-default, so a focused one would take over Enter. Turning
    // that off leaves Enter to the button made default explicitly.
    button->setAutoDefault(false);
    button->setGeometry(206, top, 41, 25);
    return button;
}

}  // namespace

// createControls() must come first: loadRows() fills the row model and sets the buttons, and may
// show an error while the dialog is still being built. The calendar and message boxes inside the
// inputs are references and must outlive the dialog.
PeopleDialog::PeopleDialog(const PeopleDialogInputs& inputs, QWidget* parent) : QDialog(parent), inputs_(inputs)
{
    setWindowTitle(tr("人员信息管理"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QString::fromUtf8(kChineseFace), 9));
    setFixedSize(kBrowsingClientSize);
    createControls();
    loadRows();
}

PeopleDialog::~PeopleDialog() = default;

void PeopleDialog::createControls()
{
    rows_ = new GbkRows(this);
    list_ = new QListView(this);
    // The view has a selection model for these rows only once the model is set; selectedRow() and
    // selectRow() rely on it.
    list_->setModel(rows_);
    setFixedRows(list_, kRowHeight, Qt::AlignVCenter);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette p = list_->palette();
    p.setColor(QPalette::Base, kTeal);
    p.setColor(QPalette::Text, kAqua);
    list_->setPalette(p);
    list_->setGeometry(4, 7, 193, 154);
    // The list is disabled while a row is edited, so a double click there means storing, which
    // closes the dialog when it succeeds.
    onDoubleClickAnywhere(list_, guardHandler(inputs_.messages, this, [this] { confirmOrStore(); }));

    confirmButton_ = makeButton(this, tr("存盘"), tr("保存所做的修改"), 8);
    confirmButton_->setDefault(true);
    editButton_ = makeButton(this, tr("修改"), tr("修改当前纪录"), 40);
    addButton_ = makeButton(this, tr("增加"), tr("增加一条纪录"), 72);
    deleteButton_ = makeButton(this, tr("删除"), tr("删除当前纪录"), 104);
    discardButton_ = makeButton(this, tr("放弃"), tr("放弃所做的修改"), 136);
    const std::pair<QPushButton*, void (PeopleDialog::*)()> clicks[] = {
        {confirmButton_, &PeopleDialog::confirmOrStore},
        {editButton_, &PeopleDialog::editSelectedRow},
        {addButton_, &PeopleDialog::addRow},
        {deleteButton_, &PeopleDialog::deleteSelectedRow},
        {discardButton_, &PeopleDialog::discard},
    };
    // The handler is captured under a name of its own because a lambda cannot capture a structured
    // binding directly before C++20.
    for (auto [button, handler] : clicks)
        connect(button, &QPushButton::clicked, this,
                guardHandler(inputs_.messages, this, [this, handler = handler] { (this->*handler)(); }));

    editFrame_ = new QFrame(this);
    editFrame_->setFrameShape(QFrame::Box);
    editFrame_->setFrameShadow(QFrame::Sunken);
    editFrame_->setGeometry(0, 166, 253, 49);
    // Each pair holds a reference to the member pointer, so the assignment in the loop sets the
    // member itself.
    const std::pair<Label*&, QRect> labels[] = {
        {nameCaption_, {16, 169, 40, 12}},
        {yearCaption_, {120, 169, 40, 12}},
        {monthCaption_, {176, 169, 14, 12}},
        {dayCaption_, {216, 169, 14, 12}},
    };
    const char* const captions[4] = {QT_TR_NOOP("姓  名"), QT_TR_NOOP("出生年"), QT_TR_NOOP("月"), QT_TR_NOOP("日")};
    for (int i = 0; i < 4; ++i) {
        labels[i].first = new Label(tr(captions[i]), this);
        labels[i].first->setGeometry(labels[i].second);
    }
    nameField_ = new QLineEdit(this);
    // setValidator() does not take ownership, so the field is made the validator's parent to have
    // it deleted along with it.
    nameField_->setValidator(new GbkLengthValidator(nameField_));
    nameField_->setGeometry(8, 184, 105, 20);
    yearField_ = makeDialogField(this, {118, 184, 49, 21}, 4, FieldLook::Date);
    monthField_ = makeDialogField(this, {172, 184, 36, 21}, 2, FieldLook::Date);
    dayField_ = makeDialogField(this, {212, 184, 36, 21}, 2, FieldLook::Date);
    meanDateRanges(yearField_, monthField_, dayField_);
    for (SpinEdit* field : {yearField_, monthField_, dayField_})
        connect(field, &SpinEdit::changed, this, guardHandler(inputs_.messages, this, [this] { normalizeDate(); }));
    nameForScreenReaders();
    // Starts in the browsing state. This enables the edit and delete buttons, so it has to run
    // before loadRows(), whose updateButtons() turns them off again for an empty list.
    hideEditStrip();
}

// Each caption names the field under it; the list and fields get names of their own.
void PeopleDialog::nameForScreenReaders()
{
    const std::tuple<Label*, QWidget*, const char*> fields[] = {{nameCaption_, nameField_, QT_TR_NOOP("姓名")},
                                                                {yearCaption_, yearField_, QT_TR_NOOP("出生年")},
                                                                {monthCaption_, monthField_, QT_TR_NOOP("出生月")},
                                                                {dayCaption_, dayField_, QT_TR_NOOP("出生日")}};
    for (auto [caption, field, name] : fields) {
        caption->setBuddy(field);
        field->setAccessibleName(tr(name));
    }
    list_->setAccessibleName(tr("人员列表"));
}

// The reading is kept in opened_ for mayStore() to compare against later. A result that is neither
// read nor unreadable leaves the list empty without a message.
void PeopleDialog::loadRows()
{
    opened_ = people::readList(inputs_.peopleFile);
    if (opened_.file.status == FileRead::Status::Read)
        rows_->setRows(people::splitRows(opened_.file.bytes));
    else if (opened_.file.unreadable())
        showError(people::readErrorText(opened_));
    updateButtons();
}

const std::vector<QByteArray>& PeopleDialog::rows() const
{
    return rows_->rows();
}

// There is no separate state flag: a row is being edited when the edit button is disabled although
// there are rows. The second test is needed because updateButtons() also disables that button for
// an empty list.
bool PeopleDialog::editing() const
{
    return !editButton_->isEnabled() && !rows().empty();
}

// The list allows a single selection, so the first index is the whole answer; -1 means no row is
// selected.
int PeopleDialog::selectedRow() const
{
    const QModelIndexList selected = list_->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// A negative row clears the selection. Otherwise the row becomes both current and selected, since
// selectedRow() looks at the selection and not at the current index.
void PeopleDialog::selectRow(int row)
{
    if (row < 0) {
        list_->clearSelection();
        return;
    }
    const QModelIndex index = rows_->index(row);
    list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    list_->scrollTo(index);
}

// 存盘 turns into 确认 while a row is edited; a screen reader says what it shows.
void PeopleDialog::setConfirmCaption(const QString& caption)
{
    confirmButton_->setText(caption);
    confirmButton_->setAccessibleName(caption);
}

// Not to be called during an edit: with rows present it would enable the edit button, and
// editing() would turn false.
void PeopleDialog::updateButtons()
{
    const bool any = !rows().empty();
    editButton_->setEnabled(any);
    deleteButton_->setEnabled(any);
}

void PeopleDialog::showEditStrip()
{
    setFixedSize(kBrowsingClientSize.width(), kEditingClientHeight);
    for (QWidget* w : std::initializer_list<QWidget*>{editFrame_, nameCaption_, yearCaption_, monthCaption_,
                                                      dayCaption_, nameField_, yearField_, monthField_, dayField_})
        w->show();
    // Disabling the edit button is what makes editing() true, and disabling the discard button is
    // what makes reject() do nothing. The confirm button stays enabled as the way to finish the
    // row.
    for (QWidget* w : std::initializer_list<QWidget*>{list_, editButton_, addButton_, deleteButton_, discardButton_})
        w->setEnabled(false);
    nameField_->setFocus();
}

void PeopleDialog::hideEditStrip()
{
    for (QWidget* w : std::initializer_list<QWidget*>{editFrame_, nameCaption_, yearCaption_, monthCaption_,
                                                      dayCaption_, nameField_, yearField_, monthField_, dayField_})
        w->hide();
    for (QWidget* w :
         std::initializer_list<QWidget*>{list_, confirmButton_, editButton_, addButton_, deleteButton_, discardButton_})
        w->setEnabled(true);
    setFixedSize(kBrowsingClientSize);
    // A disabled widget does not accept focus, so this comes after the list is enabled again.
    list_->setFocus();
}

// Each part of the date falls back on its own: a row with a readable year but a blank month keeps
// its year and takes the month of firstBirthDate.
void PeopleDialog::fillFields(const QByteArray& row)
{
    const people::Fields fields = people::parseRow(row);
    const Date fallback = inputs_.firstBirthDate;
    {
        // Holds off normalizeDate() until the three values are in, so it does not combine the new
        // year with the previous row's month and day.
        const ScopedClear quiet(normalizeEnabled_);
        nameField_->setText(fromGbk(fields.name));
        // Typing replaces the whole name, blanks included, as in any edit field given the focus.
        nameField_->selectAll();
        yearField_->setValue(fields.year.value_or(fallback.year));
        monthField_->setValue(fields.month.value_or(fallback.month));
        dayField_->setValue(fields.day.value_or(fallback.day));
    }
    // Changes are normalised from here until confirmRow() switches this off.
    normalizeEnabled_ = true;
}

void PeopleDialog::editSelectedRow()
{
    // Without a selected row there is nothing to edit.
    const int row = selectedRow();
    if (row < 0)
        return;
    // The strip is shown before it is filled, so the name field already has the focus when
    // fillFields() selects its text.
    setConfirmCaption(tr("确认"));
    showEditStrip();
    fillFields(rows()[std::size_t(row)]);
}

// The new row joins the list before it is edited, so confirming replaces an existing row, as for
// an old one. It must be selected first because editSelectedRow() works on the selection: with
// three rows before, the new one is row 3.
void PeopleDialog::addRow()
{
    setConfirmCaption(tr("确认"));
    const Date birth = inputs_.firstBirthDate;
    // The year is limited here because the row has four columns for it.
    rows_->append(people::newRow(std::clamp(birth.year, 0, kLargestYear), birth.month, birth.day));
    updateButtons();
    selectRow(int(rows().size()) - 1);
    editSelectedRow();
}

void PeopleDialog::deleteSelectedRow()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    rows_->remove(row);
    updateButtons();
    // With nothing selected, another press of the delete button does nothing until a row is
    // chosen.
    selectRow(-1);
}

void PeopleDialog::discard()
{
    done(Rejected);
}

// The fields' change signals come back here when the normalised values are written; the cleared
// flag ends that nested call.
void PeopleDialog::normalizeDate()
{
    if (!normalizeEnabled_)
        return;
    const ScopedClear quiet(normalizeEnabled_);
    normalizeDateFields({yearField_, monthField_, dayField_}, inputs_.calendar);
}

// One button, also the default for Enter, serves both states: it finishes the row being edited, or
// else writes the whole list.
void PeopleDialog::confirmOrStore()
{
    if (editing())
        confirmRow();
    else
        storeRows();
}

void PeopleDialog::confirmRow()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // A name left as it was keeps its bytes, also when they are no valid GBK.
    const QByteArray before = people::parseRow(rows()[std::size_t(row)]).name;
    const bool unchanged = nameField_->text() == fromGbk(before);
    if (!unchanged && refuseNameNotInGbk())
        return;
    const QByteArray name = unchanged ? before : toGbk(nameField_->text());
    // Normalising can carry the year past the four columns of the row.
    const int year = std::clamp(yearField_->Value(), 0, kLargestYear);
    rows_->replace(row, people::formatRow(name, year, monthField_->Value(), dayField_->Value()));
    selectRow(row);
    normalizeEnabled_ = false;
    hideEditStrip();
    setConfirmCaption(tr("存盘"));
}

// GBK would store the character as a question mark: the user is told which
// one, and the strip stays open with the name as typed, that character selected.
bool PeopleDialog::refuseNameNotInGbk()
{
    const std::optional<CharacterNotInGbk> refused = firstCharacterNotInGbk(nameField_->text());
    if (!refused)
        return false;
    const QString code = QString::number(refused->character.toUcs4().front(), 16).toUpper().rightJustified(4, u'0');
    showError(tr("人员文件使用 GBK 编码，存不下姓名中的“%1”（U+%2）。请换一种写法。").arg(refused->character, code));
    nameField_->setFocus();
    nameField_->setSelection(int(refused->position), int(refused->character.size()));
    return true;
}

// A failed store keeps the dialog open with its rows, to try again or give up.
void PeopleDialog::storeRows()
{
    if (!mayStore())
        return;
    const QString& path = inputs_.peopleFile.stored;
    // An empty string means the write succeeded, and only then is the dialog accepted.
    const QString error = writeFileAtomically(path, people::joinRows(rows()));
    if (error.isEmpty())
        done(Accepted);
    else
        showError(tr("无法写入人员文件“%1”：%2").arg(path, error));
}

// Never stores over a file whose content the dialog could not see: one it
// could not read, or one another copy of the program stored meanwhile.
bool PeopleDialog::mayStore()
{
    if (inputs_.peopleFile.stored.isEmpty()) {
        showError(tr("没有可以写入的文件夹，人员信息无法存盘。"));
        return false;
    }
    if (opened_.file.unreadable()) {
        showError(people::readErrorText(opened_) + tr("\n为了不覆盖其中的内容，没有存盘。"));
        return false;
    }
    // The file is read again and compared by status and bytes. If the list came from the fallback
    // place and nothing has changed there or been stored since, the two readings match and no
    // question is asked.
    if (people::readList(inputs_.peopleFile).sameAs(opened_))
        return true;
    const QString question = tr("人员文件“%1”在本窗口打开以后已被改动（也许是另一个 Orvanta 存的盘）。\n"
                                "覆盖：用本窗口的内容替换它；放弃：不存盘。")
                                 .arg(inputs_.peopleFile.stored);
    // An answer other than Overwrite counts as no, and storeRows() then returns with the dialog
    // still open.
    return inputs_.messages.show(this, question, programCaption(), MessageIcon::Warning,
                                 MessageButtons::OverwriteDiscard) == MessageAnswer::Overwrite;
}

void PeopleDialog::showError(const QString& text)
{
    inputs_.messages.show(this, text, programCaption(), MessageIcon::Error, MessageButtons::Ok);
}

// Esc presses 放弃 while it is enabled, and does nothing while a row is edited.
void PeopleDialog::reject()
{
    if (discardButton_->isEnabled())
        discard();
}

// The close box closes in either state and stores nothing.
void PeopleDialog::closeEvent(QCloseEvent* event)
{
    // Calls done() directly because reject() would refuse while a row is edited and the dialog
    // would stay open.
    done(Rejected);
    event->accept();
}

}  // namespace orvanta
