#include "core/log/LogEdit.h"
#include "core/Program.h"
#include "platform/Dialogs.h"

bool DeleteQsoRow(Program& prog, int r)
{
    LogTable& log = prog.log;
    if (r < 1 || r >= log.trailingRow())
        return false;
    const QString text = prog.msg.Msg_confirm_sup + log.cell(TLogColumn::His_Call, r);
    if (prog.dialogs.question(text, MsgKind::Confirmation, BtnOK | BtnCancel) != BtnOK)
        return false;
    LogTable::Batch batch(log);
    log.removeRow(r);
    log.renumberFrom(r);
    // The log changed: the files written at close must include this deletion.
    prog.flags.LogSaved = false;
    return true;
}
