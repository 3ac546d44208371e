#pragma once

#include "data/costs/CostLookup.h"
#include "data/tables/TableRows.h"

#include <QString>

#include <optional>

namespace kv::data {

class Connection;
class SettingsList;

// The statutory costs of one vehicle of the data folder on a date: its
// class and use by the texts of the shop's lists, its eco flag, the shop's
// area and inspection path, all read afresh so that a rate another
// computer just changed is the one used.
class VehicleCosts {
public:
    VehicleCosts(Connection& mainConnection, const SettingsList& classes, const SettingsList& uses);

    // months 0: as the shop chose, by the vehicle's current inspection
    // (and with it its insurance) on the date. nullopt after a database
    // error (lastMessage()).
    std::optional<CostQuote> quote(const CarRow& vehicle, QDate date, int months = 0);
    // On the vehicle's expiry, inspected shortly before it: with the
    // shop's choice by the expiry the old insurance still runs (25 months).
    std::optional<CostQuote> renewal(const CarRow& vehicle, std::optional<bool> eco = {});
    // Its next inspection: the renewal while the current inspection runs,
    // else today (nothing left of the old insurance). eco: the flag as
    // shown, rather than the one stored.
    std::optional<CostQuote> nextInspection(const CarRow& vehicle, QDate today,
                                            std::optional<bool> eco = {});
    // The months of insurance the shop's choice gives on the date; after a
    // database error those by the current expiry.
    int insuranceMonths(const CarRow& vehicle, QDate date);

    static CostVehicle vehicleOf(const CarRow& vehicle, const SettingsList& classes,
                                 const SettingsList& uses, bool eco);

    const QString& lastMessage() const { return m_lastMessage; }

private:
    // monthsDate: the day the months are decided for, when months is 0.
    std::optional<CostQuote> figures(const CarRow& vehicle, QDate date, int months,
                                     QDate monthsDate, std::optional<bool> eco);

    Connection& m_connection;
    const SettingsList& m_classes;
    const SettingsList& m_uses;
    QString m_lastMessage;
};

} // namespace kv::data
