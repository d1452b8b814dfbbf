#include "hostvariant.h"

namespace host {

const VariantSettings &settingsOf(HostVariant variant)
{
    static const VariantSettings editor{
        QSize(2490, 2265), QPoint(60, 450), false, true, 4.08,
        EndAction::ResetEngines, ErrorAction::UnloadWindow, false, QString(), true,
    };
    static const VariantSettings stub{
        QSize(4800, 4455), QPoint(0, 0), true, false, 4.080003,
        EndAction::EndProgram, ErrorAction::EndProgram, true, QStringLiteral("QOR LINK VERSION 1.5 PRO BIN ENX"),
        false,
    };
    return variant == HostVariant::Editor ? editor : stub;
}

} // namespace host
