// The static stub's libxml2 without ICU. Debian's libxml2 turns to ICU for
// the character sets that neither it nor the C library's iconv converts, and
// ICU would bring its 30 MB of data into every compiled program. Here ICU's
// converter opens nothing: such a document fails to load with an unsupported
// encoding. UTF-8, UTF-16 and Latin-1 are libxml2's own; the others iconv
// converts with the machine's gconv modules, as the dynamic tools do.

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

U_CAPI UConverter *U_EXPORT2 ucnv_open(const char *, UErrorCode *err)
{
    if (err)
        *err = U_FILE_ACCESS_ERROR;
    return nullptr;
}

U_CAPI void U_EXPORT2 ucnv_close(UConverter *) {}

U_CAPI void U_EXPORT2 ucnv_setFromUCallBack(UConverter *, UConverterFromUCallback, const void *,
                                            UConverterFromUCallback *, const void **, UErrorCode *err)
{
    if (err)
        *err = U_UNSUPPORTED_ERROR;
}

U_CAPI void U_EXPORT2 ucnv_setToUCallBack(UConverter *, UConverterToUCallback, const void *, UConverterToUCallback *,
                                          const void **, UErrorCode *err)
{
    if (err)
        *err = U_UNSUPPORTED_ERROR;
}

U_CAPI void U_EXPORT2 ucnv_convertEx(UConverter *, UConverter *, char **, const char *, const char **, const char *,
                                     UChar *, UChar **, UChar **, const UChar *, UBool, UBool, UErrorCode *err)
{
    if (err)
        *err = U_UNSUPPORTED_ERROR;
}

U_CAPI void U_EXPORT2 UCNV_FROM_U_CALLBACK_STOP(const void *, UConverterFromUnicodeArgs *, const UChar *, int32_t,
                                                UChar32, UConverterCallbackReason, UErrorCode *)
{
}

U_CAPI void U_EXPORT2 UCNV_TO_U_CALLBACK_STOP(const void *, UConverterToUnicodeArgs *, const char *, int32_t,
                                              UConverterCallbackReason, UErrorCode *)
{
}
