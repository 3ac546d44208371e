#pragma once

#include "data/engine/Connection.h"
#include "data/engine/FilterTranslator.h"

#include <QByteArray>

namespace kv::reports {

// A table of a file as SQL names it on the connection ("f013"."ToriJnl"),
// wherever the file is attached now (the data folder or a work copy);
// empty when the file is not open on it.
inline QByteArray qualifiedTable(data::Connection& connection, const char* file, const char* table)
{
    const QString schema = connection.schemaOf(QString::fromLatin1(file));
    if (schema.isEmpty())
        return {};
    return data::FilterTranslator::quotedName(schema.toUtf8().constData()) + '.'
           + data::FilterTranslator::quotedName(table);
}

} // namespace kv::reports
