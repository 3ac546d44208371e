#pragma once

#include "data/engine/EngineError.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace kv::data {
class Connection;
struct TableDef;
} // namespace kv::data

namespace kv::reports {

// A few whole-number columns (or their sums per group) of the rows of one
// table that a filter admits, read straight from the engine without a row
// each: a report that only needs codes and counts of 100,000 records reads
// them in one statement. The filter and sort texts go through the engine's
// parser, so only column names and placeholders reach the SQL and every
// literal is bound; the select list and the grouping are the caller's own
// fixed text.
namespace TableScan {

struct Query {
    QByteArray select;  // "KokCode, CarCode", "CarCode, count(*), total(Tot)"
    QString filter;     // as a recordset's filter; empty for every row
    QString sort;       // as a recordset's sort; empty for no order
    QByteArray groupBy; // a column of the table; empty for no grouping
    // Read the table through instead of by an index: for most of a large
    // table's rows, where an index walk would seek every row on its own.
    bool wholeTable = false;
};

// Calls visit with the values of each row, as many as the select list
// names. False with the engine's message in *error when the table is not
// open or the texts are malformed.
bool integers(data::Connection& connection, const data::TableDef& table, const Query& query,
              const std::function<void(const qint64* values)>& visit, data::EngineError* error);

} // namespace TableScan

} // namespace kv::reports
