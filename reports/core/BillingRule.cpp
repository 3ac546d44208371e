#include "reports/core/BillingRule.h"

namespace kv::reports {

bool BillingInclusion::includes(const BillingFigures& figures) const
{
    const bool hasSales = figures.periodSales > 0;
    const bool hasAmount = figures.billingAmount != 0;
    if (sales && amount)
        return hasSales && hasAmount;
    if (sales)
        return hasSales;
    if (amount)
        return hasAmount;
    return hasSales || hasAmount;
}

void BillingSums::add(const data::ToriJnlRow& row, double firstDay, double lastDay)
{
    if (row.m_Date > lastDay)
        return;
    if (row.m_Date < firstDay) {
        carried.add(row.m_GTot);
        return;
    }
    receipts.add(row.m_Nyu);
    receipts.add(row.m_NyuCho);
    if (row.m_ToriKbn != 2) {
        sales.add(BillingRule::saleAmount(row));
        ++periodSales;
    }
}

namespace BillingRule {

namespace {

bool within(qint64 value)
{
    return value >= -kSumLimit && value <= kSumLimit;
}

} // namespace

bool addWithin(qint64& sum, qint64 value)
{
    sum += value;
    return within(sum);
}

qint64 saleAmount(const data::ToriJnlRow& row)
{
    if (row.m_ToriKbn == 0)
        return qint64(row.m_GTot) + row.m_NyuCho + row.m_Nyu;
    return row.m_ToriKbn == 1 ? row.m_GTot : 0;
}

std::optional<BillingFigures> compute(qint64 carriedForward, const std::vector<data::ToriJnlRow>& rows,
                                      const ReportPeriod& period)
{
    const double first = period.firstDayNumber();
    const double last = period.lastDayNumber();
    BillingFigures figures;
    if (!addWithin(figures.carryOver, carriedForward))
        return std::nullopt;
    for (const data::ToriJnlRow& row : rows) {
        if (row.m_Date > last)
            continue;
        if (row.m_Date < first) {
            if (!addWithin(figures.carryOver, row.m_GTot))
                return std::nullopt;
            continue;
        }
        if (!addWithin(figures.receipts, row.m_Nyu) || !addWithin(figures.receipts, row.m_NyuCho))
            return std::nullopt;
        if (row.m_ToriKbn != 2 && !addWithin(figures.periodAmount, saleAmount(row)))
            return std::nullopt;
        if (row.m_ToriKbn != 2)
            ++figures.periodSales;
    }
    figures.billingAmount = figures.carryOver - figures.receipts + figures.periodAmount;
    if (figures.billingAmount < -kBillingLimit || figures.billingAmount > kBillingLimit)
        return std::nullopt;
    return figures;
}

SummedBilling fromSums(qint64 carriedForward, const BillingSums& sums)
{
    using Verdict = SummedBilling::Verdict;
    if (!within(carriedForward))
        return {Verdict::Overflow, {}};
    const std::pair<qint64, const BillingSums::Steps*> runs[] = {
        {carriedForward, &sums.carried}, {0, &sums.receipts}, {0, &sums.sales}};
    bool decided = true;
    for (const auto& [start, steps] : runs) {
        // The last running sum is the total: beyond its bound, the rows
        // overflow in any order.
        if (!within(start + steps->total()))
            return {Verdict::Overflow, {}};
        if (!within(start + steps->rises) || !within(start + steps->falls))
            decided = false;
    }
    if (!decided)
        return {Verdict::NeedsRows, {}};
    BillingFigures figures;
    figures.carryOver = carriedForward + sums.carried.total();
    figures.receipts = sums.receipts.total();
    figures.periodAmount = sums.sales.total();
    figures.periodSales = sums.periodSales;
    figures.billingAmount = figures.carryOver - figures.receipts + figures.periodAmount;
    if (figures.billingAmount < -kBillingLimit || figures.billingAmount > kBillingLimit)
        return {Verdict::Overflow, {}};
    return {Verdict::Figures, figures};
}

} // namespace BillingRule

} // namespace kv::reports
