#include "reports/core/TableScan.h"

#include "data/engine/Connection.h"
#include "data/engine/FilterTranslator.h"
#include "data/engine/SqlFragment.h"
#include "data/engine/StatementScope.h"
#include "data/engine/TableDef.h"

#include <sqlite3.h>

#include <vector>

namespace kv::reports::TableScan {

bool integers(data::Connection& connection, const data::TableDef& table, const Query& query,
              const std::function<void(const qint64* values)>& visit, data::EngineError* error)
{
    const auto failed = [error](const data::EngineError& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString schema = connection.schemaOf(QString::fromLatin1(table.fileName));
    if (schema.isEmpty())
        return failed(data::EngineError::make(data::error::kFileNotFound, QString::fromLatin1(table.fileName)));
    data::FilterTranslator translator(table);
    data::SqlFragment where;
    QByteArray orderBy;
    if (!translator.translateFilter(query.filter, where)
        || (!query.sort.isEmpty() && !translator.translateSort(query.sort, orderBy)))
        return failed(translator.error());
    QByteArray sql = "SELECT " + query.select + " FROM "
        + data::FilterTranslator::quotedName(schema.toUtf8().constData()) + '.'
        + data::FilterTranslator::quotedName(table.name);
    if (query.wholeTable)
        sql += " NOT INDEXED";
    if (!where.isEmpty())
        sql += " WHERE " + where.sql;
    if (!query.groupBy.isEmpty())
        sql += " GROUP BY " + data::FilterTranslator::quotedName(query.groupBy.constData());
    if (!orderBy.isEmpty())
        sql += " ORDER BY " + orderBy;
    sqlite3_stmt* statement = connection.prepareCached(sql);
    if (!statement)
        return failed(connection.lastError());
    data::StatementScope scope(statement);
    int rc = data::bindSqlValues(statement, 1, where.values);
    if (rc != SQLITE_OK)
        return failed(connection.fail(rc, QString::fromLatin1(table.name)));
    const int columnCount = sqlite3_column_count(statement);
    std::vector<qint64> values(static_cast<size_t>(columnCount));
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int column = 0; column < columnCount; ++column)
            values[size_t(column)] = sqlite3_column_int64(statement, column);
        visit(values.data());
    }
    if (rc != SQLITE_DONE)
        return failed(connection.fail(rc, QString::fromLatin1(table.name)));
    return true;
}

} // namespace kv::reports::TableScan
