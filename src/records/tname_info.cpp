// The people dialog: browsing the rows of the people file, editing one in the
// strip below the list, and storing them back.
#include "records/tname_info.h"

#include "platform/dialogs.h"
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
// The edit takes four times the 16 bytes a row keeps, and formatRow cuts the rest on confirming.
// Ten two-byte characters, 20 bytes, are accepted here and leave their first eight in the row.
constexpr int kNameEditBytes = 64;

const QColor kTeal(0, 128, 128);
const QColor kAqua(0, 255, 255);

// Names are limited in GBK bytes, as the file counts them.
class GbkLengthValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return toGbk(input).size() <= kNameEditBytes ? Acceptable : Invalid;
    }
};

// Auto-default is switched off because a push button in a dialog has it on by itself: a focused
// button would then take Enter away from selectButton, the dialog's default.
QPushButton* makeButton(QWidget* parent, const QString& text, const QString& hint, int top)
{
    auto* button = new QPushButton(text, parent);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    button->setGeometry(206, top, 41, 25);
    return button;
}

}  // namespace

// createControls has to come first, since FormCreate puts rows into rows_ and switches buttons
// made there. inputs_ is a copy of the struct, but its calendar and messages are references, so
// both must outlive the dialog.
TnameInfo::TnameInfo(const PeopleDialogInputs& inputs, QWidget* parent) : QDialog(parent), inputs_(inputs)
{
    setWindowTitle(QStringLiteral("人员信息管理"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("宋体"), 9));
    setFixedSize(kBrowsingClientSize);
    createControls();
    FormCreate();
}

TnameInfo::~TnameInfo() = default;

void TnameInfo::createControls()
{
    rows_ = new GbkRows(this);
    ListBox1 = new QListView(this);
    ListBox1->setModel(rows_);
    setFixedRows(ListBox1, kRowHeight, Qt::AlignVCenter);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette p = ListBox1->palette();
    p.setColor(QPalette::Base, kTeal);
    p.setColor(QPalette::Text, kAqua);
    ListBox1->setPalette(p);
    ListBox1->setGeometry(4, 7, 193, 154);
    // A double click does what selectButton does; while browsing that stores the list and, if the
    // store succeeds, closes the dialog.
    onDoubleClickAnywhere(ListBox1, guardHandler(inputs_.messages, this, [this] { selectButtonClick(); }));

    selectButton = makeButton(this, QStringLiteral("存盘"), QStringLiteral("保存所做的修改"), 8);
    selectButton->setDefault(true);
    editButton = makeButton(this, QStringLiteral("修改"), QStringLiteral("修改当前纪录"), 40);
    addButton = makeButton(this, QStringLiteral("增加"), QStringLiteral("增加一条纪录"), 72);
    delButton = makeButton(this, QStringLiteral("删除"), QStringLiteral("删除当前纪录"), 104);
    cancelButton = makeButton(this, QStringLiteral("放弃"), QStringLiteral("放弃所做的修改"), 136);
    const std::pair<QPushButton*, void (TnameInfo::*)()> clicks[] = {
        {selectButton, &TnameInfo::selectButtonClick}, {editButton, &TnameInfo::editButtonClick},
        {addButton, &TnameInfo::addButtonClick},       {delButton, &TnameInfo::delButtonClick},
        {cancelButton, &TnameInfo::cancelButtonClick},
    };
    for (auto [button, handler] : clicks)
        connect(button, &QPushButton::clicked, this,
                guardHandler(inputs_.messages, this, [this, handler = handler] { (this->*handler)(); }));

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(0, 166, 253, 49);
    const std::pair<Label*&, QRect> labels[] = {
        {Label1, {16, 169, 40, 12}},
        {Label2, {120, 169, 40, 12}},
        {Label3, {176, 169, 14, 12}},
        {Label4, {216, 169, 14, 12}},
    };
    const QString captions[4] = {QStringLiteral("姓  名"), QStringLiteral("出生年"), QStringLiteral("月"),
                                 QStringLiteral("日")};
    for (int i = 0; i < 4; ++i) {
        labels[i].first = new Label(captions[i], this);
        labels[i].first->setGeometry(labels[i].second);
    }
    nameEdit = new QLineEdit(this);
    nameEdit->setValidator(new GbkLengthValidator(nameEdit));
    nameEdit->setGeometry(8, 184, 105, 20);
    yearEdit = makeDialogField(this, {118, 184, 49, 21}, 4, FieldLook::Date);
    monthEdit = makeDialogField(this, {172, 184, 36, 21}, 2, FieldLook::Date);
    dayEdit = makeDialogField(this, {212, 184, 36, 21}, 2, FieldLook::Date);
    meanDateRanges(yearEdit, monthEdit, dayEdit);
    for (SpinEdit* field : {yearEdit, monthEdit, dayEdit})
        connect(field, &SpinEdit::changed, this, guardHandler(inputs_.messages, this, [this] { ymdChange(); }));
    nameForScreenReaders();
    editDisable();
}

// Each caption names the field under it; the list and fields get names of their own.
void TnameInfo::nameForScreenReaders()
{
    const std::tuple<Label*, QWidget*, const char*> fields[] = {{Label1, nameEdit, "姓名"},
                                                                {Label2, yearEdit, "出生年"},
                                                                {Label3, monthEdit, "出生月"},
                                                                {Label4, dayEdit, "出生日"}};
    for (auto [caption, field, name] : fields) {
        caption->setBuddy(field);
        field->setAccessibleName(QString::fromUtf8(name));
    }
    ListBox1->setAccessibleName(QStringLiteral("人员列表"));
}

// Reads the list once and keeps the reading in opened_, which mayStore later compares with the
// disk. A status that is neither Read nor unreadable leaves the list empty without a message.
void TnameInfo::FormCreate()
{
    opened_ = people::readList(inputs_.peopleFile);
    if (opened_.file.status == FileRead::Status::Read)
        rows_->setRows(people::splitRows(opened_.file.bytes));
    else if (opened_.file.unreadable())
        showError(people::readErrorText(opened_));
    enableBtn();
}

const std::vector<QByteArray>& TnameInfo::rows() const
{
    return rows_->rows();
}

// There is no flag for the editing state; it is derived from the edit button. That button is off
// in two cases, while a row is edited and when the list is empty, and the row count tells them
// apart.
bool TnameInfo::editing() const
{
    return !editButton->isEnabled() && !rows().empty();
}

int TnameInfo::selectedRow() const
{
    const QModelIndexList selected = ListBox1->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TnameInfo::selectRow(int row)
{
    if (row < 0) {
        ListBox1->clearSelection();
        return;
    }
    const QModelIndex index = rows_->index(row);
    ListBox1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    ListBox1->scrollTo(index);
}

void TnameInfo::enableBtn()
{
    const bool any = !rows().empty();
    editButton->setEnabled(any);
    delButton->setEnabled(any);
}

void TnameInfo::editEnable()
{
    setFixedSize(kBrowsingClientSize.width(), kEditingClientHeight);
    for (QWidget* w : std::initializer_list<QWidget*>{Bevel1, Label1, Label2, Label3, Label4, nameEdit, yearEdit,
                                                      monthEdit, dayEdit})
        w->show();
    // Switching these widgets off holds the editing state together: the disabled edit button makes
    // editing() true, the disabled cancel button makes reject() ignore Esc, and the disabled list
    // keeps the selection on the row confirmRow will replace. selectButton stays on, as the way to
    // confirm.
    for (QWidget* w : std::initializer_list<QWidget*>{ListBox1, editButton, addButton, delButton, cancelButton})
        w->setEnabled(false);
    nameEdit->setFocus();
}

void TnameInfo::editDisable()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Bevel1, Label1, Label2, Label3, Label4, nameEdit, yearEdit,
                                                      monthEdit, dayEdit})
        w->hide();
    // Enables edit and delete without looking at the row count. That fits after confirmRow, where
    // at least one row exists; after createControls it is FormCreate that corrects it for an empty
    // list.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ListBox1, selectButton, editButton, addButton, delButton, cancelButton})
        w->setEnabled(true);
    setFixedSize(kBrowsingClientSize);
    ListBox1->setFocus();
}

// Missing date parts are taken one by one from the first birth date: a row with the year 1985 and
// no readable month keeps 1985 and gets the fallback's month.
void TnameInfo::fillFields(const QByteArray& row)
{
    const people::Fields fields = people::parseRow(row);
    const Date fallback = inputs_.firstBirthDate;
    {
        // Holds ymdChange back while the values go in one after another. Otherwise the new year
        // would be normalised together with the month and day left from the row edited before.
        const ScopedClear quiet(normalizeEnabled);
        nameEdit->setText(fromGbk(fields.name));
        // Typing replaces the whole name, blanks included, as in any edit field given the focus.
        nameEdit->selectAll();
        yearEdit->setValue(fields.year.value_or(fallback.year));
        monthEdit->setValue(fields.month.value_or(fallback.month));
        dayEdit->setValue(fields.day.value_or(fallback.day));
    }
    // From here on the fields hold a whole date, so a change by the user may be normalised;
    // confirmRow switches this off again.
    normalizeEnabled = true;
}

void TnameInfo::editButtonClick()
{
    // Without a selected row there is nothing to edit.
    const int row = selectedRow();
    if (row < 0)
        return;
    selectButton->setText(QStringLiteral("确认"));
    editEnable();
    fillFields(rows()[std::size_t(row)]);
}

// The new row enters the list before it is edited, because editButtonClick works on the selected
// row: append, enable, select, edit, in that order.
void TnameInfo::addButtonClick()
{
    selectButton->setText(QStringLiteral("确认"));
    const Date birth = inputs_.firstBirthDate;
    // The clamp keeps the year in its four columns: a year of -44 becomes 0, while a minus sign
    // would push the month and day out of the places parseRow reads.
    rows_->append(people::newRow(std::clamp(birth.year, 0, kLargestYear), birth.month, birth.day));
    enableBtn();
    selectRow(int(rows().size()) - 1);
    editButtonClick();
}

void TnameInfo::delButtonClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    rows_->remove(row);
    enableBtn();
    // With the selection cleared, a second click on 删除 does nothing until a row is chosen again.
    selectRow(-1);
}

// Calls done and not reject, since reject leads back here and would recurse without end.
void TnameInfo::cancelButtonClick()
{
    done(Rejected);
}

void TnameInfo::ymdChange()
{
    if (!normalizeEnabled)
        return;
    // Normalising may set the fields, which signal changed again; with the flag cleared that
    // nested call returns at the test above.
    const ScopedClear quiet(normalizeEnabled);
    normalizeDateFields({yearEdit, monthEdit, dayEdit}, inputs_.calendar);
}

void TnameInfo::selectButtonClick()
{
    if (editing())
        confirmRow();
    else
        storeRows();
}

void TnameInfo::confirmRow()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // A name left as it was keeps its bytes, also when they are no valid GBK.
    const QByteArray before = people::parseRow(rows()[std::size_t(row)]).name;
    const QByteArray name = nameEdit->text() == fromGbk(before) ? before : toGbk(nameEdit->text());
    // Normalising can carry the year past the four columns of the row.
    const int year = std::clamp(yearEdit->Value(), 0, kLargestYear);
    rows_->replace(row, people::formatRow(name, year, monthEdit->Value(), dayEdit->Value()));
    selectRow(row);
    normalizeEnabled = false;
    editDisable();
    selectButton->setText(QStringLiteral("存盘"));
}

// A failed store keeps the dialog open with its rows, to try again or give up.
void TnameInfo::storeRows()
{
    if (!mayStore())
        return;
    // The target is the stored path even when the rows came from the fallback, so the first store
    // creates the program's own file.
    const QString& path = inputs_.peopleFile.stored;
    const QString error = writeFileAtomically(path, people::joinRows(rows()));
    if (error.isEmpty())
        done(Accepted);
    else
        showError(QStringLiteral("无法写入人员文件“%1”：%2").arg(path, error));
}

// Never stores over a file whose content the dialog could not see: one it
// could not read, or one another copy of the program stored meanwhile.
bool TnameInfo::mayStore()
{
    if (inputs_.peopleFile.stored.isEmpty()) {
        showError(QStringLiteral("没有可以写入的文件夹，人员信息无法存盘。"));
        return false;
    }
    // opened_ still holds the reading made when the dialog opened, so a file that was unreadable
    // then blocks storing even if it could be read now.
    if (opened_.file.unreadable()) {
        showError(people::readErrorText(opened_) + QStringLiteral("\n为了不覆盖其中的内容，没有存盘。"));
        return false;
    }
    if (people::readList(inputs_.peopleFile).sameAs(opened_))
        return true;
    const QString question = QStringLiteral("人员文件“%1”在本窗口打开以后已被改动（也许是另一个 Orvanta 存的盘）。\n"
                                            "覆盖：用本窗口的内容替换它；放弃：不存盘。")
                                 .arg(inputs_.peopleFile.stored);
    // Anything but the overwrite answer counts as a no, and the dialog stays open with its rows.
    return inputs_.messages.show(this, question, programCaption(), MessageIcon::Warning,
                                 MessageButtons::OverwriteDiscard) == MessageAnswer::Overwrite;
}

void TnameInfo::showError(const QString& text)
{
    inputs_.messages.show(this, text, programCaption(), MessageIcon::Error, MessageButtons::Ok);
}

// Esc presses 放弃 while it is enabled, and does nothing while a row is edited.
void TnameInfo::reject()
{
    if (cancelButton->isEnabled())
        cancelButtonClick();
}

// The close box closes in either state and stores nothing.
void TnameInfo::closeEvent(QCloseEvent* event)
{
    // The base class closes by way of reject(), which does nothing while a row is edited and would
    // leave the window open; done ends the dialog in both states.
    done(Rejected);
    event->accept();
}

}  // namespace orvanta
