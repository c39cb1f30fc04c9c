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
    using QAbstractListModel::QAbstractListModel;

    const std::vector<QByteArray>& rows() const { return rows_; }
    void setRows(std::vector<QByteArray> rows);
    void append(const QByteArray& row);
    void replace(int index, const QByteArray& row);
    void remove(int index);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<QByteArray> rows_;
};

}  // namespace orvanta
