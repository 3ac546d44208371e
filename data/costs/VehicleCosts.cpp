#include "data/costs/VehicleCosts.h"

#include "data/costs/CostStore.h"
#include "data/settings/SettingsList.h"
#include "data/tables/VehicleTexts.h"

namespace kv::data {

VehicleCosts::VehicleCosts(Connection& mainConnection, const SettingsList& classes,
                           const SettingsList& uses)
    : m_connection(mainConnection)
    , m_classes(classes)
    , m_uses(uses)
{
}

CostVehicle VehicleCosts::vehicleOf(const CarRow& car, const SettingsList& classes,
                                    const SettingsList& uses, bool eco)
{
    CostVehicle v;
    v.classText = classes.entry(car.m_Syubetu);
    v.useText = uses.entry(car.m_Youto);
    v.jiei = car.m_Jiei;
    v.weightKg = car.m_Jyuryo;
    v.firstRegistration = VehicleTexts::dateOf(car.m_Syonen);
    v.eco = eco;
    return v;
}

std::optional<CostQuote> VehicleCosts::figures(const CarRow& car, QDate date, int months,
                                                QDate monthsDate, std::optional<bool> eco)
{
    CostStore store(m_connection);
    auto rows = store.rows();
    const auto settings = rows ? store.settings() : std::nullopt;
    if (!rows || !settings) {
        m_lastMessage = store.lastMessage();
        return std::nullopt;
    }
    if (months == 0)
        months = settings->insuranceMonths(VehicleTexts::dateOf(car.m_Syaman), monthsDate);
    const CostVehicle vehicle =
        vehicleOf(car, m_classes, m_uses, eco ? *eco : store.isEco(car.m_CarCode));
    return CostLookup(std::move(*rows)).quote(vehicle, date, settings->area, settings->path, months);
}

std::optional<CostQuote> VehicleCosts::quote(const CarRow& car, QDate date, int months)
{
    return figures(car, date, months, date, std::nullopt);
}

std::optional<CostQuote> VehicleCosts::renewal(const CarRow& car, std::optional<bool> eco)
{
    const QDate expiry = VehicleTexts::dateOf(car.m_Syaman);
    return figures(car, expiry, 0, expiry.addDays(-1), eco);
}

std::optional<CostQuote> VehicleCosts::nextInspection(const CarRow& car, QDate today,
                                                      std::optional<bool> eco)
{
    const QDate expiry = VehicleTexts::dateOf(car.m_Syaman);
    if (expiry.isValid() && expiry >= today)
        return renewal(car, eco);
    return figures(car, today, 0, today, eco);
}

int VehicleCosts::insuranceMonths(const CarRow& car, QDate date)
{
    const QDate expiry = VehicleTexts::dateOf(car.m_Syaman);
    const auto settings = CostStore(m_connection).settings();
    return settings ? settings->insuranceMonths(expiry, date) : CostLookup::insuranceMonths(expiry, date);
}

} // namespace kv::data
