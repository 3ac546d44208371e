#pragma once

#include <QDate>
#include <QString>

namespace kv::data {

class DataStore;

// The demo shop's year of business as the slip window leaves it: each sale
// a recorded delivery note of the customer's own vehicle, its lines from
// the shop's work and parts items, its totals computed by the slips' own
// rules under the folder's rounding, posted to the billing customer's
// ledger as recording posts it, and paid at once or some weeks later; a
// few estimates, never posted. The slip-number counter and the last
// recorded slip are set to the last number written.
class DemoSlips {
public:
    // Every this many sales one is an estimate instead.
    static constexpr int kEstimateEvery = 12;

    static bool write(DataStore& store, const QString& dataFolder, QDate today, QString* error);
};

} // namespace kv::data
