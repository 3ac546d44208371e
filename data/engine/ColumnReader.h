#pragma once

#include "data/engine/EngineError.h"
#include "data/engine/TableDef.h"

#include <QString>

#include <initializer_list>

struct sqlite3_stmt;

namespace kv::data {

class Connection;

// A few columns of the rows a filter admits, in the order of a sort, read
// by one statement in one pass: for a walk over many rows that needs only
// some of their columns and changes none (a list's sums), where a recordset
// would read every row whole by its row id. Filter and sort texts are those
// of a recordset, translated alike (text in CP932 order, equal keys in row
// order). The statement holds the files' shared lock from the first row to
// the last: keep the walk inside a ReadSnapshot or short.
class ColumnReader {
public:
    // How the rows are reached: as SQLite plans it, or the whole table read
    // in storage order, for a filter that admits most rows (an index would
    // then cost a look-up of every row).
    enum class Path { Planned, WholeTable };

    ColumnReader(Connection& connection, const TableDef& table);
    ~ColumnReader();
    ColumnReader(const ColumnReader&) = delete;
    ColumnReader& operator=(const ColumnReader&) = delete;

    // Prepares the read of the named columns; the first next() reads the
    // first row. False with lastError() for a malformed filter or sort, an
    // unknown column or a file not open.
    bool open(std::initializer_list<const char*> columns, const QString& filter = {}, const QString& sort = {},
              Path path = Path::Planned);
    // The next row becomes current; false after the last (lastError() is
    // clear) or on a failure (it tells).
    bool next();

    // The current row's columns by their place in open(), read as a
    // recordset reads them.
    int integer(int column) const;
    double date(int column) const;
    QString text(int column) const;

    const EngineError& lastError() const { return m_error; }

private:
    bool fail(const EngineError& error);
    void finish();

    Connection& m_connection;
    const TableDef& m_table;
    sqlite3_stmt* m_statement = nullptr;
    EngineError m_error;
};

} // namespace kv::data
