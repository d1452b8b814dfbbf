// The named constants of VBScript (vbCrLf, vbString, vbYesNo, ...).

#include "builtins.h"

namespace vbs {

void registerConstants(BuiltinTable &t)
{
    auto str = [&](const char *name, std::u16string value) { t.addConstant(name, Variant::string(value)); };
    auto num = [&](const char *name, int32_t value) {
        t.addConstant(name, value >= -32768 && value <= 32767 ? Variant::integer(int16_t(value)) : Variant::longValue(value));
    };
    // Windows types the message box flags, the error base and the colours as
    // Long whatever their size (vbBlack is a Long 0).
    auto lng = [&](const char *name, int32_t value) { t.addConstant(name, Variant::longValue(value)); };
    str("vbCr", u"\r");
    str("vbLf", u"\n");
    str("vbCrLf", u"\r\n");
    str("vbNewLine", u"\r\n");
    str("vbTab", u"\t");
    str("vbFormFeed", u"\f");
    str("vbVerticalTab", u"\v");
    str("vbNullString", u"");
    str("vbNullChar", std::u16string(1, u'\0'));
    num("vbEmpty", 0); num("vbNull", 1); num("vbInteger", 2); num("vbLong", 3); num("vbSingle", 4);
    num("vbDouble", 5); num("vbCurrency", 6); num("vbDate", 7); num("vbString", 8); num("vbObject", 9);
    num("vbError", 10); num("vbBoolean", 11); num("vbVariant", 12); num("vbDataObject", 13);
    num("vbDecimal", 14); num("vbByte", 17); num("vbArray", 8192);
    t.addConstant("vbTrue", Variant::integer(-1));
    t.addConstant("vbFalse", Variant::integer(0));
    num("vbUseDefault", -2);
    num("vbBinaryCompare", 0); num("vbTextCompare", 1); num("vbDatabaseCompare", 2);
    num("vbOKOnly", 0); num("vbOKCancel", 1); num("vbAbortRetryIgnore", 2); num("vbYesNoCancel", 3);
    num("vbYesNo", 4); num("vbRetryCancel", 5); num("vbCritical", 16); num("vbQuestion", 32);
    num("vbExclamation", 48); num("vbInformation", 64); num("vbDefaultButton1", 0);
    num("vbDefaultButton2", 256); num("vbDefaultButton3", 512); num("vbDefaultButton4", 768);
    num("vbApplicationModal", 0); num("vbSystemModal", 4096);
    lng("vbMsgBoxHelpButton", 16384); lng("vbMsgBoxSetForeground", 65536); lng("vbMsgBoxRight", 524288);
    lng("vbMsgBoxRtlReading", 1048576);
    num("vbOK", 1); num("vbCancel", 2); num("vbAbort", 3); num("vbRetry", 4); num("vbIgnore", 5);
    num("vbYes", 6); num("vbNo", 7);
    num("vbSunday", 1); num("vbMonday", 2); num("vbTuesday", 3); num("vbWednesday", 4);
    num("vbThursday", 5); num("vbFriday", 6); num("vbSaturday", 7);
    num("vbUseSystem", 0); num("vbUseSystemDayOfWeek", 0); num("vbFirstJan1", 1); num("vbFirstFourDays", 2); num("vbFirstFullWeek", 3);
    num("vbGeneralDate", 0); num("vbLongDate", 1); num("vbShortDate", 2); num("vbLongTime", 3); num("vbShortTime", 4);
    lng("vbObjectError", int32_t(0x80040000));
    lng("vbBlack", 0); lng("vbRed", 255); lng("vbGreen", 65280); lng("vbYellow", 65535);
    lng("vbBlue", 16711680); lng("vbMagenta", 16711935); lng("vbCyan", 16776960); lng("vbWhite", 16777215);
}

} // namespace vbs
