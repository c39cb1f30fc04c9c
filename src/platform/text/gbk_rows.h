#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <vector>

namespace orvanta {

// A list of text rows kept as the GBK bytes they were read as, shown decoded
// (bytes that are no valid GBK show as replacement characters). Rows nobody
// edits are written back byte for byte. One model can serve several views.
class GbkRows final : public QAbstractListModel {
public:
    // The start of a row, decoded: as much as one line on the screen can
    // show, however long the row. The display role holds the whole row.
    static constexpr int ShownStartRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;

    const std::vector<QByteArray>& rows() const { return rows_; }
    void setRows(std::vector<QByteArray> rows);
    void append(const QByteArray& row);
    void replace(int index, const QByteArray& row);
    void remove(int index);

    // Answered without asking the row and column counts back, as the base
    // class does: a list view asks for the index of every row it lays out.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<QByteArray> rows_;
};

}  // namespace orvanta
