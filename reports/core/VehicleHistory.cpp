#include "reports/core/VehicleHistory.h"

#include "data/engine/ReadSnapshot.h"
#include "data/tables/DataStore.h"
#include "data/tables/VehicleTexts.h"
#include "reports/core/FilterText.h"
#include "reports/core/LedgerTables.h"
#include "reports/core/TableScan.h"
#include "slips/core/SlipHistoryRow.h"

#include <algorithm>

namespace kv::reports {

namespace {

QString customerName(const data::KokRow& customer)
{
    return (customer.m_UserName1 + QLatin1Char(' ') + customer.m_UserName2).trimmed();
}

} // namespace

QStringList VehicleHistorySelection::kindNames()
{
    QStringList names;
    for (int kind = 0; kind < kEveryKind; ++kind)
        names << slips::slipKindName(kind);
    return names << QStringLiteral("全伝票");
}

QString VehicleHistorySelection::slipFilter() const
{
    if (kind < 0 || kind >= kEveryKind)
        return {};
    return QStringLiteral("DenKind = %1").arg(kind);
}

std::optional<ReportRefusal> VehicleHistorySelection::check() const
{
    return by == By::Customers ? customers.check() : vehicles.check();
}

QStringList VehicleHistorySelection::headings() const
{
    const QString range = by == By::Customers
        ? LedgerTables::customerHeading(customers)
        : QStringLiteral("車輌ｺｰﾄﾞ %1 ～ %2").arg(vehicles.codeFrom).arg(vehicles.codeTo);
    return {range + QStringLiteral("  伝票種別 ") + kindNames().value(kind)};
}

std::vector<std::vector<int>> VehicleHistoryPages::plan(const std::vector<int>& slipCounts,
                                                        const std::vector<int>& firstRows, int linesPerPage)
{
    const size_t lines = size_t(std::max(2, linesPerPage));
    std::vector<std::vector<int>> pages;
    std::vector<int> page;
    const auto turn = [&] {
        pages.push_back(std::move(page));
        page.clear();
    };
    for (size_t vehicle = 0; vehicle < slipCounts.size() && vehicle < firstRows.size(); ++vehicle) {
        const int heading = firstRows[vehicle];
        const int slips = slipCounts[vehicle];
        // A heading alone at the foot of a page says nothing.
        if (!page.empty() && page.size() + size_t(std::min(slips, 1)) + 1 > lines)
            turn();
        page.push_back(heading);
        for (int slip = 0; slip < slips; ++slip) {
            if (page.size() == lines) {
                turn();
                page.push_back(heading);
            }
            page.push_back(heading + 1 + slip);
        }
    }
    if (!page.empty())
        turn();
    return pages;
}

VehicleHistoryTable::VehicleHistoryTable(data::DataStore& store, const VehicleHistorySelection& selection,
                                         QStringList makes, size_t countedOneByOne)
    : m_slipFilter(selection.slipFilter())
    , m_makes(std::move(makes))
    , m_headings(selection.headings())
    , m_vehicle(store.connectionFor(CDaoCarSet::tableDef()))
    , m_owner(store.connectionFor(CDaoKokSet::tableDef()))
    , m_slips(store.connectionFor(CDaoSyaHeadSet::tableDef()))
{
    select(store, selection, countedOneByOne);
}

bool VehicleHistoryTable::orderedVehicles(data::DataStore& store, const VehicleHistorySelection& selection,
                                          std::vector<int>& codes)
{
    data::Connection& vehicles = store.connectionFor(CDaoCarSet::tableDef());
    if (selection.by == VehicleHistorySelection::By::Vehicles)
        return TableScan::integers(
            vehicles, CDaoCarSet::tableDef(),
            {"CarCode", selection.vehicles.filter(), selection.vehicles.sort(), {}},
            [&](const qint64* row) { codes.push_back(int(row[0])); }, &m_error);

    std::vector<int> customers;
    if (!TableScan::integers(store.connectionFor(CDaoKokSet::tableDef()), CDaoKokSet::tableDef(),
                             {"KokCode", selection.customers.filter(), selection.customers.sort(), {}},
                             [&](const qint64* row) { customers.push_back(int(row[0])); }, &m_error))
        return false;
    // Each owner's vehicles stand together in code order.
    struct Run {
        size_t first = 0;
        size_t count = 0;
    };
    std::vector<int> owned;
    std::unordered_map<int, Run> runs;
    if (!TableScan::integers(vehicles, CDaoCarSet::tableDef(),
                             {"KokCode, CarCode", VehicleSelection::notPlaceholder(),
                              QStringLiteral("KokCode, CarCode"), {}},
                             [&](const qint64* row) {
                                 Run& run = runs[int(row[0])];
                                 if (run.count++ == 0)
                                     run.first = owned.size();
                                 owned.push_back(int(row[1]));
                             },
                             &m_error))
        return false;
    codes.reserve(owned.size());
    for (const int customer : customers) {
        const auto run = runs.find(customer);
        if (run != runs.end())
            codes.insert(codes.end(), owned.begin() + qsizetype(run->second.first),
                         owned.begin() + qsizetype(run->second.first + run->second.count));
    }
    return true;
}

bool VehicleHistoryTable::select(data::DataStore& store, const VehicleHistorySelection& selection,
                                 size_t countedOneByOne)
{
    // One consistent state for the codes and the counts.
    data::ReadSnapshot snapshot(store.mainConnection());
    std::vector<int> codes;
    if (!orderedVehicles(store, selection, codes))
        return false;

    struct Slips {
        int count = 0;
        qint64 total = 0;
    };
    std::unordered_map<int, Slips> slips;
    data::Connection& headers = store.connectionFor(CDaoSyaHeadSet::tableDef());
    const auto withKind = [this](QString filter) {
        return m_slipFilter.isEmpty() ? filter : filter + QStringLiteral(" AND ") + m_slipFilter;
    };
    if (codes.size() <= countedOneByOne) {
        // A few vehicles: each one's slips by the index.
        for (const int code : codes)
            if (!TableScan::integers(headers, CDaoSyaHeadSet::tableDef(),
                                     {"count(*), sum(Tot)", withKind(QStringLiteral("CarCode = %1").arg(code)), {}, {}},
                                     [&](const qint64* row) { slips[code] = {int(row[0]), row[1]}; }, &m_error))
                return false;
    } else {
        // Many: the whole table once, counted per vehicle.
        QString filter = m_slipFilter;
        if (selection.by == VehicleHistorySelection::By::Vehicles)
            filter = withKind(QStringLiteral("CarCode >= %1 AND CarCode <= %2")
                                  .arg(selection.vehicles.codeFrom)
                                  .arg(selection.vehicles.codeTo));
        if (!TableScan::integers(headers, CDaoSyaHeadSet::tableDef(),
                                 {"CarCode, count(*), sum(Tot)", filter, {}, "CarCode", true},
                                 [&](const qint64* row) { slips[int(row[0])] = {int(row[1]), row[2]}; }, &m_error))
            return false;
    }

    for (const int code : codes) {
        const auto found = slips.find(code);
        if (found == slips.end() || found->second.count == 0)
            continue;
        m_listed.push_back({code, m_rowCount, found->second.count});
        m_rowCount += 1 + found->second.count;
        m_slipCount += found->second.count;
        m_total += found->second.total;
    }

    CDaoNyuukoKbnSet categories(store.connectionFor(CDaoNyuukoKbnSet::tableDef()));
    if (!categories.Open()) {
        m_error = categories.lastError();
        return false;
    }
    for (; !categories.IsEOF(); categories.MoveNext())
        m_categories[categories.m_NyuukoKbnCode] = categories.m_NyuukoKbn;
    return true;
}

std::vector<ReportColumn> VehicleHistoryTable::columns() const
{
    using C = ReportColumn;
    return {C::text(QStringLiteral("車輌ｺｰﾄﾞ"), 170, C::Align::Right),
            C::text(QStringLiteral("登録番号"), 420),
            C::text(QStringLiteral("車名・車種"), 440),
            C::text(QStringLiteral("顧客"), 450),
            C::date(QStringLiteral("発行日"), 230),
            C::text(QStringLiteral("伝票番号"), 180, C::Align::Centre),
            C::text(QStringLiteral("伝票種別"), 220),
            C::text(QStringLiteral("入庫区分"), 300),
            C::amount(QStringLiteral("走行距離"), 160),
            C::amount(QStringLiteral("金額"), 200)};
}

ReportRow VehicleHistoryTable::row(int index)
{
    if (index < 0 || index >= m_rowCount)
        return ReportRow(columns().size());
    const auto after = std::upper_bound(m_listed.begin(), m_listed.end(), index,
                                        [](int wanted, const Listed& listed) { return wanted < listed.firstRow; });
    const Listed& listed = *(after - 1);
    const int line = index - listed.firstRow;
    return line == 0 ? headingRow(listed) : slipRow(listed, line - 1);
}

ReportRow VehicleHistoryTable::headingRow(const Listed& listed)
{
    ReportRow cells(columns().size());
    cells[0] = QString::number(listed.vehicle);
    if (!m_vehicle.OpenWhere(QStringLiteral("CarCode = %1").arg(listed.vehicle)) || m_vehicle.IsEOF())
        return cells;
    const data::CarRow car = m_vehicle.row();
    const QString make = car.m_Syamei >= 0 && car.m_Syamei < m_makes.size() ? m_makes[car.m_Syamei] : QString();
    cells[1] = data::VehicleTexts::plate(car).simplified();
    cells[2] = (make + QLatin1Char(' ') + car.m_Syasyu).trimmed();
    // A customer still being entered is nobody's owner yet.
    if (car.m_KokCode != 0 && m_owner.OpenWhere(QStringLiteral("KokCode = %1").arg(car.m_KokCode))
        && !m_owner.IsEOF() && m_owner.m_UserName1 != FilterText::placeholder())
        cells[3] = QStringLiteral("%1 %2").arg(car.m_KokCode).arg(customerName(m_owner.row()));
    return cells;
}

const std::vector<data::SyaheadRow>& VehicleHistoryTable::slipsOf(const Listed& listed)
{
    if (m_slipsOfVehicle == listed.vehicle)
        return m_slipRows;
    m_slipsOfVehicle = listed.vehicle;
    m_slipRows.clear();
    QString filter = QStringLiteral("CarCode = %1").arg(listed.vehicle);
    if (!m_slipFilter.isEmpty())
        filter += QStringLiteral(" AND ") + m_slipFilter;
    if (m_slips.OpenWhere(filter, VehicleHistorySelection::slipSort()))
        for (; !m_slips.IsEOF(); m_slips.MoveNext())
            if (!m_slips.IsDeleted())
                m_slipRows.push_back(m_slips.row());
    return m_slipRows;
}

ReportRow VehicleHistoryTable::slipRow(const Listed& listed, int slip)
{
    ReportRow cells(columns().size());
    cells[0] = QString::number(listed.vehicle);
    const std::vector<data::SyaheadRow>& slips = slipsOf(listed);
    if (slip < 0 || size_t(slip) >= slips.size())
        return cells;
    const data::SyaheadRow& s = slips[size_t(slip)];
    const QDate issued = data::VehicleTexts::dateOf(s.m_HatuDate);
    if (issued.isValid() && issued.year() >= 1)
        cells[4] = issued;
    cells[5] = QStringLiteral("%1").arg(s.m_DenNo, 6, 10, QLatin1Char('0'));
    cells[6] = VehicleHistorySelection::kindNames().value(s.m_DenKind >= 0 && s.m_DenKind < 4 ? s.m_DenKind : -1);
    const auto category = m_categories.find(s.m_NyuukoKbnCode);
    if (category != m_categories.end())
        cells[7] = category->second;
    // A mileage of 0 was never entered.
    if (s.m_Km != 0)
        cells[8] = qint64(s.m_Km);
    cells[9] = qint64(s.m_Tot);
    return cells;
}

std::optional<ReportRow> VehicleHistoryTable::totals()
{
    if (m_listed.empty())
        return std::nullopt;
    ReportRow cells(columns().size());
    cells[5] = QStringLiteral("%1件").arg(m_slipCount);
    cells[6] = QStringLiteral("合計");
    cells[9] = m_total;
    return cells;
}

std::vector<int> VehicleHistoryTable::vehicleCodes() const
{
    std::vector<int> codes;
    codes.reserve(m_listed.size());
    for (const Listed& listed : m_listed)
        codes.push_back(listed.vehicle);
    return codes;
}

std::vector<std::vector<int>> VehicleHistoryTable::pages(int linesPerPage) const
{
    std::vector<int> counts;
    std::vector<int> firstRows;
    counts.reserve(m_listed.size());
    firstRows.reserve(m_listed.size());
    for (const Listed& listed : m_listed) {
        counts.push_back(listed.slips);
        firstRows.push_back(listed.firstRow);
    }
    return VehicleHistoryPages::plan(counts, firstRows, linesPerPage);
}

} // namespace kv::reports
