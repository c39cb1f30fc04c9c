/*
 * Changes the stored bytes and tells the attached views through the begin, end and changed notices
 * that Qt's models require. Decoding waits until data() is asked for a row, and its result is not
 * stored, so showing a row leaves its bytes as they were. The rows form one flat column, so an
 * index with a parent is not valid here.
 */
#include "platform/text/gbk_rows.h"

#include "platform/text/gbk.h"

namespace orvanta {

namespace {

// At least 512 characters: more than any list shows of a row. A character
// the cut splits is left out, far out of sight.
constexpr qsizetype kShownBytes = 1024;

}  // namespace

void GbkRows::setRows(std::vector<QByteArray> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void GbkRows::append(const QByteArray& row)
{
    const int at = int(rows_.size());
    beginInsertRows({}, at, at);
    rows_.push_back(row);
    endInsertRows();
}

void GbkRows::replace(int index, const QByteArray& row)
{
    // at() throws for an index outside the list, before any view is told; remove() ignores such an
    // index.
    rows_.at(std::size_t(index)) = row;
    emit dataChanged(this->index(index), this->index(index));
}

void GbkRows::remove(int index)
{
    if (index < 0 || index >= int(rows_.size()))
        return;
    beginRemoveRows({}, index, index);
    rows_.erase(rows_.begin() + index);
    endRemoveRows();
}

QModelIndex GbkRows::index(int row, int column, const QModelIndex& parent) const
{
    const bool inside = !parent.isValid() && column == 0 && row >= 0 && row < int(rows_.size());
    return inside ? createIndex(row, column) : QModelIndex();
}

int GbkRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant GbkRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const QByteArray& row = rows_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return fromGbk(row);
    // Cut before decoding, so the work stays bounded however long the row is.
    case ShownStartRole: return fromGbk(row.left(kShownBytes));
    default: return {};
    }
}

}  // namespace orvanta
