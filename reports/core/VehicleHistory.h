#pragma once

#include "data/tables/DaoRecordsets.h"
#include "reports/core/CustomerSelection.h"
#include "reports/core/ReportTable.h"
#include "reports/core/VehicleSelection.h"

#include <QStringList>

#include <optional>
#include <unordered_map>
#include <vector>

namespace kv::data {
class DataStore;
}

namespace kv::reports {

// 車歴一覧: the slips of the chosen vehicles, vehicle by vehicle, oldest
// first. The vehicles are those of a customer range (each customer's by
// code, the customers in the range's order) or a range of vehicle codes;
// the slips those of one kind or of every kind.
struct VehicleHistorySelection {
    static constexpr int kReportKind = 10;
    static constexpr int kLinesPerPage = 38;
    // The slip kind list: the four kinds of slip, then every slip.
    static constexpr int kEveryKind = 4;
    static QStringList kindNames();

    enum class By { Customers, Vehicles };
    By by = By::Customers;
    CustomerSelection customers;
    VehicleSelection vehicles;
    int kind = 0; // an entry of the kind list

    // "DenKind = %d", nothing for every slip.
    QString slipFilter() const;
    static QString slipSort() { return QStringLiteral("CarCode, HatuDate"); }
    // The range of the chosen way must not end below its start.
    std::optional<ReportRefusal> check() const;
    // The selection in words, for the heading of the list.
    QStringList headings() const;
};

// The lines of the printed pages: a vehicle's heading line, then a line a
// slip. A vehicle starts on a page only where its heading and a first slip
// both fit, and a page that goes on with a vehicle's slips starts with its
// heading line again.
namespace VehicleHistoryPages {
// slipCounts[i]: the slips of the i-th vehicle, whose heading is table row
// firstRows[i] and whose slips follow it. Each page: its table rows.
std::vector<std::vector<int>> plan(const std::vector<int>& slipCounts, const std::vector<int>& firstRows,
                                   int linesPerPage);
} // namespace VehicleHistoryPages

// The list as a table, for its printout and its CSV file alike. What it
// keeps is a code, a slip count and a sum for each vehicle with slips; the
// rows are read when asked for, a vehicle's slips together (at most the
// 120 a vehicle keeps), so a list of every vehicle never holds every slip.
// Vehicles without a slip of the kind are not listed.
class VehicleHistoryTable final : public ReportTable {
public:
    // Up to countedOneByOne vehicles have their slips counted one by one
    // by the index, more by reading the slips through once.
    static constexpr size_t kVehiclesCountedOneByOne = 2000;

    VehicleHistoryTable(data::DataStore& store, const VehicleHistorySelection& selection, QStringList makes,
                        size_t countedOneByOne = kVehiclesCountedOneByOne);

    bool isOpen() const { return !m_error.isError(); }
    const data::EngineError& lastError() const { return m_error; }

    QString title() const override { return QStringLiteral("車歴一覧"); }
    QStringList headings() const override { return m_headings; }
    std::vector<ReportColumn> columns() const override;
    int rowCount() override { return m_rowCount; }
    ReportRow row(int index) override;
    std::optional<ReportRow> totals() override;

    // The listed vehicles' codes in the list's order.
    std::vector<int> vehicleCodes() const;
    // The table rows of each printed page.
    std::vector<std::vector<int>> pages(int linesPerPage = VehicleHistorySelection::kLinesPerPage) const;

private:
    struct Listed {
        int vehicle = 0;
        int firstRow = 0; // the heading line; the slips follow
        int slips = 0;
    };
    bool select(data::DataStore& store, const VehicleHistorySelection& selection, size_t countedOneByOne);
    bool orderedVehicles(data::DataStore& store, const VehicleHistorySelection& selection,
                         std::vector<int>& codes);
    ReportRow headingRow(const Listed& listed);
    ReportRow slipRow(const Listed& listed, int slip);
    const std::vector<data::SyaheadRow>& slipsOf(const Listed& listed);

    QString m_slipFilter;
    QStringList m_makes;
    QStringList m_headings;
    std::vector<Listed> m_listed;
    int m_rowCount = 0;
    int m_slipCount = 0;
    qint64 m_total = 0;
    std::unordered_map<int, QString> m_categories;
    data::EngineError m_error;

    CDaoCarSet m_vehicle;
    CDaoKokSet m_owner;
    CDaoSyaHeadSet m_slips;
    int m_slipsOfVehicle = -1; // the code whose slips m_slipRows holds
    std::vector<data::SyaheadRow> m_slipRows;
};

} // namespace kv::reports
