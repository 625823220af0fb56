#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Readable GoogleTest failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (const QString& text : list) {
        PrintTo(text, out);
        *out << ' ';
    }
    *out << '}';
}

// Names the rows of a parameterised test after the Name field of their case.
struct TCaseName {
    template <class TCase> std::string operator()(const testing::TestParamInfo<TCase>& row) const {
        return row.param.Name;
    }
};

namespace support_test {

// Prints a table row as its Name, which keeps the names ctest lists short. Bring it into a test
// file's namespace with "using support_test::PrintTo;".
template <class TCase>
requires requires(const TCase& row) {
    row.Name;
}
void PrintTo(const TCase& row, std::ostream* out) {
    *out << row.Name;
}

} // namespace support_test
