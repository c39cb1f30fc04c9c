// Feeds arbitrary bytes to the people file's reader: splitting must keep
// every row free of line ends and NULs, writing the rows back and reading
// them again must give the same rows, and every row taken apart and written
// again must keep the 27-byte layout.
#include "records/people_file.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace orvanta;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<QByteArray> rows = people::splitRows(bytes);
    for (const QByteArray& row : rows)
        if (row.contains('\r') || row.contains('\n') || row.contains('\0'))
            std::abort();
    if (people::splitRows(people::joinRows(rows)) != rows)
        std::abort();
    for (const QByteArray& row : rows) {
        const people::Fields f = people::parseRow(row);
        const QByteArray again =
            people::formatRow(f.name, std::clamp(f.year.value_or(0), 0, 9999), std::clamp(f.month.value_or(1), 1, 12),
                              std::clamp(f.day.value_or(1), 1, 31));
        if (again.size() != 27)
            std::abort();
    }
    return 0;
}
