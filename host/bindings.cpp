#include "bindings.h"

namespace host {

const QString &Bindings::shortName(BindingTable table)
{
    static const std::array<QString, kBindingTableCount + 1> names{
        QStringLiteral("DirS"),    QStringLiteral("CheckS"), QStringLiteral("ButtonS"), QStringLiteral("ImageS"),
        QStringLiteral("TimerS"),  QStringLiteral("OptionS"), QStringLiteral("FileS"),  QStringLiteral("PictureS"),
        QStringLiteral("ListS"),   QStringLiteral("DriveS"), QString(),
    };
    return names[size_t(table)];
}

Bindings::Bindings()
{
    for (std::vector<QString> &table : m_tables)
        table.resize(kBindableIndexes);
}

void Bindings::bind(const QString &shortName, const QString &statement, int index)
{
    for (int t = 0; t < kBindingTableCount; ++t) {
        if (Bindings::shortName(BindingTable(t)) != shortName)
            continue;
        if (index >= 0 && index < kBindableIndexes)
            m_tables[size_t(t)][size_t(index)] = statement;
        return;
    }
}

QString Bindings::statement(BindingTable table, int index) const
{
    if (table == BindingTable::None || index < 0 || index >= kBindableIndexes)
        return QString();
    return m_tables[size_t(table)][size_t(index)];
}

} // namespace host
