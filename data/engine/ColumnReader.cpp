#include "data/engine/ColumnReader.h"

#include "data/engine/Connection.h"
#include "data/engine/DayNumber.h"
#include "data/engine/FilterTranslator.h"
#include "data/engine/SqlFragment.h"

#include <sqlite3.h>

namespace kv::data {

ColumnReader::ColumnReader(Connection& connection, const TableDef& table)
    : m_connection(connection)
    , m_table(table)
{
}

ColumnReader::~ColumnReader()
{
    finish();
}

bool ColumnReader::fail(const EngineError& error)
{
    finish();
    m_error = error;
    return false;
}

void ColumnReader::finish()
{
    // An own statement rather than a cached one: two readers of the same
    // text may be open at once, and a finished read lets go of its locks.
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
}

bool ColumnReader::open(std::initializer_list<const char*> columns, const QString& filter, const QString& sort,
                        Path path)
{
    finish();
    m_error = {};
    const QString schema = m_connection.schemaOf(QString::fromLatin1(m_table.fileName));
    if (schema.isEmpty() || !m_connection.handle())
        return fail(EngineError::make(error::kFileNotFound, QString::fromLatin1(m_table.fileName)));
    if (!m_connection.tableExists(schema, QString::fromLatin1(m_table.name))) {
        if (m_connection.lastError().isError())
            return fail(m_connection.lastError());
        return fail(EngineError::make(error::kTableNotFound, QString::fromLatin1(m_table.name)));
    }

    QByteArray list;
    for (const char* column : columns) {
        const int index = m_table.columnIndex(QString::fromLatin1(column));
        if (index < 0)
            return fail(EngineError::make(error::kUnknownColumn, QString::fromLatin1(column)));
        list += (list.isEmpty() ? "" : ", ") + FilterTranslator::quotedName(m_table.columns[size_t(index)].name);
    }
    FilterTranslator translator(m_table);
    SqlFragment where;
    QByteArray orderBy;
    if (!translator.translateFilter(filter, where) || !translator.translateSort(sort, orderBy))
        return fail(translator.error());

    QByteArray sql = "SELECT " + list + " FROM " + FilterTranslator::quotedName(schema.toUtf8().constData()) + '.'
        + FilterTranslator::quotedName(m_table.name);
    if (path == Path::WholeTable)
        sql += " NOT INDEXED";
    if (!where.isEmpty())
        sql += " WHERE " + where.sql;
    sql += " ORDER BY " + orderBy;

    // As any other use of the connection, the read ends a recordset's hold.
    m_connection.endReadHold();
    int rc = sqlite3_prepare_v2(m_connection.handle(), sql.constData(), int(sql.size()), &m_statement, nullptr);
    if (rc == SQLITE_OK)
        rc = bindSqlValues(m_statement, 1, where.values);
    if (rc != SQLITE_OK)
        return fail(m_connection.fail(rc, QString::fromLatin1(m_table.fileName)));
    return true;
}

bool ColumnReader::next()
{
    if (!m_statement)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        return fail(m_connection.fail(rc, QString::fromLatin1(m_table.fileName)));
    finish();
    return false;
}

int ColumnReader::integer(int column) const
{
    return sqlite3_column_int(m_statement, column);
}

double ColumnReader::date(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL ? kEmptyDate
                                                                    : sqlite3_column_double(m_statement, column);
}

QString ColumnReader::text(int column) const
{
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return utf8 ? QString::fromUtf8(utf8, sqlite3_column_bytes(m_statement, column)) : QString();
}

} // namespace kv::data
