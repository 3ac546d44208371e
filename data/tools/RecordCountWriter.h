#pragma once

#include <QString>

namespace kv::data {

// Stores the record counts of the counted tables (customers, vehicles,
// items, item sets) in their counter files after a loader wrote rows.
bool storeRecordCounts(const QString& dataFolder, QString* error);

// Stores the last slip number handed out in the slip-number counter
// "015.dat", so that the next slip written gets the number after it.
bool storeLastSlipNumber(const QString& dataFolder, int last, QString* error);

} // namespace kv::data
