#pragma once

#include "data/tables/TableRows.h"
#include "reports/core/ClosingPeriod.h"

#include <QString>

#include <optional>
#include <vector>

namespace kv::reports {

// What a customer is billed for a period, in 64 bits.
struct BillingFigures {
    // KuriZan and every GTot dated before the period.
    qint64 carryOver = 0;
    // Nyu and NyuCho within the period.
    qint64 receipts = 0;
    // Sales within the period: GTot + NyuCho + Nyu of a sale paid at once
    // (ToriKbn 0), GTot of a sale on credit (ToriKbn 1).
    qint64 periodAmount = 0;
    qint64 billingAmount = 0;
    // Rows within the period other than payments.
    int periodSales = 0;
    bool operator==(const BillingFigures&) const = default;
};

// A customer's ledger rows through the period's end summed in the order
// they are read, not by date. The rule bounds running sums in date order;
// a running sum always lies between its start plus all its falls and its
// start plus all its rises, so the totals of both decide the bounds when
// that span stays within them; when it does not, only the rows in date
// order can tell.
struct BillingSums {
    // The steps of one running sum.
    struct Steps {
        qint64 rises = 0;
        qint64 falls = 0;

        void add(qint64 value) { (value > 0 ? rises : falls) += value; }
        qint64 total() const { return rises + falls; }
    };

    Steps carried;  // GTot before the period
    Steps receipts; // Nyu and NyuCho within it, one step each
    Steps sales;    // what each row within it sold
    int periodSales = 0;

    // Takes a row as the rule does: before the period, within it, or after
    // it (not taken).
    void add(const data::ToriJnlRow& row, double firstDay, double lastDay);
};

// What the sums tell of a customer's figures.
struct SummedBilling {
    enum class Verdict { Figures, Overflow, NeedsRows };
    Verdict verdict = Verdict::NeedsRows;
    BillingFigures figures; // when Figures
};

// Which customers the billing list takes: the profile's "Meisai" asks for
// sales in the period, "Seikyu" for an amount to bill; with both or
// neither, the two conditions together (both) or either (neither).
struct BillingInclusion {
    bool sales = false;  // "Meisai"
    bool amount = true;  // "Seikyu"

    bool includes(const BillingFigures& figures) const;
};

namespace BillingRule {

// What a balance column can hold; every running sum stays within it.
inline constexpr qint64 kSumLimit = 999'999'999;
// What the billing amount may reach.
inline constexpr qint64 kBillingLimit = 9'999'999'999;

// Adds value to a running sum; false when the sum leaves kSumLimit.
bool addWithin(qint64& sum, qint64 value);
// What a row sold: GTot + NyuCho + Nyu paid at once, GTot on credit, 0 for
// a payment.
qint64 saleAmount(const data::ToriJnlRow& row);

// The figures of a customer from its KuriZan and its ledger rows (rows
// after the period are ignored); none when a sum leaves its bounds.
std::optional<BillingFigures> compute(qint64 carriedForward, const std::vector<data::ToriJnlRow>& rows,
                                      const ReportPeriod& period);

// The figures from a customer's KuriZan and its sums, alike to compute()
// over its rows whenever the verdict is not NeedsRows.
SummedBilling fromSums(qint64 carriedForward, const BillingSums& sums);

inline QString overflowMessage() { return QStringLiteral("オーバーフローが発生しました！\n処理を中止します"); }

} // namespace BillingRule

} // namespace kv::reports
