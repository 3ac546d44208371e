#pragma once

#include "data/tables/TableRows.h"

#include <QString>

namespace kv::data {

// How a ledger row reads wherever it is listed: the ledger window and the
// ledger report alike.
namespace LedgerTexts {

// The slip a row came from: "%06d" while linked to it, "(%06d)" once
// unlinked, nothing for a typed row.
inline QString slipNumber(const ToriJnlRow& row)
{
    if (row.m_DenFlag == 1)
        return QStringLiteral("%1").arg(row.m_DenNo, 6, 10, QLatin1Char('0'));
    if (row.m_DenNo != 0)
        return QStringLiteral("(%1)").arg(row.m_DenNo, 6, 10, QLatin1Char('0'));
    return {};
}

} // namespace LedgerTexts

} // namespace kv::data
