#pragma once

#include "reports/core/ClosingPeriod.h"
#include "reports/core/CustomerLedgers.h"
#include "reports/core/SalesByCategory.h"
#include "reports/core/SalesFigures.h"

#include <QHash>
#include <QString>

#include <vector>

namespace kv::data {
class DataStore;
}

namespace kv::reports {

// 売上分析表: the entries a user picks from, the period's sales of every
// category on one page (the summary), or every ledger row of one entry
// (the detail).
namespace SalesAnalysis {

inline constexpr int kListedCategories = 20;
// The two entries after the job categories: the money received with a
// sale, and every receipt.
inline constexpr int kPaidWithSaleKind = 100;
inline constexpr int kAllPaymentsKind = 101;
inline const QString kPaidWithSaleName = QStringLiteral("売上同時入金");
inline const QString kAllPaymentsName = QStringLiteral("全入金");

// The first twenty job categories in table order, payments among them,
// then the two payment entries.
std::vector<SalesCategory> entries(const std::vector<SalesCategory>& categories);
// An entry whose rows count what was received (Nyu + NyuCho) rather than
// what was sold.
bool countsReceipts(const SalesCategory& entry);

} // namespace SalesAnalysis

// The summary: slot i holds what the i-th category of a kind other than
// payment sold in the period, from the ledger alone.
struct SalesAnalysisSummary {
    bool ok = false;
    QString message;
    std::vector<SalesCategory> slotted;
    SalesFigures figures;

    static SalesAnalysisSummary build(data::DataStore& store, const std::vector<SalesCategory>& categories,
                                      const ReportPeriod& period);
};

// The detail of one entry: its ledger rows of the period by date, with
// their count and sums. A sales category's rows add as in the summary; a
// payment category's and the payment entries' rows add 1 to the count and
// Nyu + NyuCho to the total.
struct SalesAnalysisDetail {
    static constexpr int kRowsPerPage = 19;

    struct Row {
        QDate date;
        int slip = 0;     // DenNo
        int customer = 0; // KokCode
        QString note;     // Tekiyo
        SalesMeasures amounts;
        qint64 received = 0;   // Nyu
        qint64 adjustment = 0; // NyuCho
    };

    bool ok = false;
    QString message;
    SalesCategory entry;
    bool receipts = false;
    std::vector<Row> rows;
    // The listed customers' names by code; a customer since deleted has none.
    QHash<int, QString> names;
    // Slot 0: the count and sums of the rows.
    SalesFigures figures;

    const SalesMeasures& sums() const { return figures.slot(0); }

    // The ledger rows of the entry (sales paid at once: ToriKbn 0; every
    // receipt: ToriKbn other than 1; else the category's code) from the
    // first day 00:00:00 through the last day 23:59:59.
    static SalesAnalysisDetail build(data::DataStore& store, const SalesCategory& entry, const ReportPeriod& period);
};

} // namespace kv::reports
