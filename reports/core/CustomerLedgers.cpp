#include "reports/core/CustomerLedgers.h"

#include "data/engine/ColumnReader.h"
#include "data/engine/ReadSnapshot.h"
#include "data/tables/DaoRecordsets.h"
#include "data/tables/DataStore.h"
#include "reports/core/ClosingPeriod.h"

namespace kv::reports {

QString ListedCustomer::nameOf(const QString& name1, const QString& name2)
{
    return name2.isEmpty() ? name1 : name1 + u' ' + name2;
}

CustomerLedgers::Selected CustomerLedgers::select(data::Connection& connection, const CustomerSelection& selection)
{
    // Only the few columns the lists show are read: a list of every
    // customer reads the table once instead of every row whole.
    Selected selected;
    data::ColumnReader customers(connection, CDaoKokSet::tableDef());
    if (!customers.open({"KokCode", "UserName1", "UserName2"}, selection.filter(), selection.sort())) {
        selected.message = customers.lastError().description;
        return selected;
    }
    while (customers.next()) {
        const int code = customers.integer(0);
        selected.indexOf.insert(code, selected.customers.size());
        selected.customers.push_back({code, ListedCustomer::nameOf(customers.text(1), customers.text(2))});
    }
    if (customers.lastError().isError()) {
        selected.message = customers.lastError().description;
        return selected;
    }

    // The first balance record of a customer counts, as a look-up finds it.
    std::vector<std::optional<qint64>> carried(selected.customers.size());
    data::ColumnReader balances(connection, CDaoZanSet::tableDef());
    if (!balances.open({"KokCode", "KuriZan"})) {
        selected.message = balances.lastError().description;
        return selected;
    }
    while (balances.next()) {
        const auto found = selected.indexOf.constFind(balances.integer(0));
        if (found != selected.indexOf.cend() && !carried[*found])
            carried[*found] = balances.integer(1);
    }
    if (balances.lastError().isError()) {
        selected.message = balances.lastError().description;
        return selected;
    }
    selected.carried.reserve(carried.size());
    for (const auto& balance : carried) {
        if (!balance) {
            selected.message = missingBalanceMessage();
            return selected;
        }
        selected.carried.push_back(*balance);
    }
    selected.ok = true;
    return selected;
}

QString CustomerLedgers::ledgerFilter(const CustomerSelection& selection, const QDate& lastDay)
{
    QString filter = QStringLiteral("(%1)").arg(ReportPeriod{lastDay, lastDay}.ledgerFilter());
    if (selection.order == CustomerSelection::Order::Code)
        filter = QStringLiteral("(KokCode >= %1 AND KokCode <= %2) AND ")
                     .arg(selection.codeFrom)
                     .arg(selection.codeTo)
            + filter;
    return filter;
}

CustomerLedgers::Outcome CustomerLedgers::walk(data::DataStore& store, const CustomerSelection& selection,
                                               const QDate& lastDay, const Visit& visit)
{
    Outcome outcome;
    data::Connection& connection = store.mainConnection();
    data::ReadSnapshot snapshot(connection);

    Selected selected = select(connection, selection);
    if (!selected.ok) {
        outcome.message = selected.message;
        return outcome;
    }
    outcome.customers = std::move(selected.customers);
    const QHash<int, size_t>& indexOf = selected.indexOf;
    const std::vector<qint64>& carried = selected.carried;

    CDaoToriJnlSet ledger(connection);
    if (!ledger.OpenWhere(ledgerFilter(selection, lastDay), QStringLiteral("KokCode, Date"))) {
        outcome.message = ledger.lastError().description;
        return outcome;
    }
    std::vector<bool> visited(outcome.customers.size(), false);
    std::vector<data::ToriJnlRow> rows;
    auto flush = [&](int code) -> std::optional<QString> {
        const auto found = indexOf.constFind(code);
        if (found == indexOf.cend())
            return std::nullopt;
        visited[*found] = true;
        return visit(*found, carried[*found], rows);
    };
    for (; !ledger.IsEOF(); ledger.MoveNext()) {
        if (!rows.empty() && rows.back().m_KokCode != ledger.m_KokCode) {
            if (auto stop = flush(rows.back().m_KokCode)) {
                outcome.message = *stop;
                return outcome;
            }
            rows.clear();
        }
        rows.push_back(ledger.row());
    }
    if (!rows.empty()) {
        if (auto stop = flush(rows.back().m_KokCode)) {
            outcome.message = *stop;
            return outcome;
        }
        rows.clear();
    }
    for (size_t i = 0; i < visited.size(); ++i) {
        if (visited[i])
            continue;
        if (auto stop = visit(i, carried[i], rows)) {
            outcome.message = *stop;
            return outcome;
        }
    }
    outcome.ok = true;
    return outcome;
}

} // namespace kv::reports
