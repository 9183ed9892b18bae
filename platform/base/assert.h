// The project's own assertion, for what the code itself must hold (a caller's promise,
// an index in range, a state the engine keeps): a broken one is a fault of the program,
// reported with its file and line. Faults of data are not asserted: they are load
// errors that name the file and the object.
//
// TL_ASSERT(condition, message) is checked where NDEBUG is not defined, or where
// TL_ASSERT_ALWAYS is; elsewhere it costs nothing and its condition is not evaluated.
// A failed one calls TL_ASSERT_HANDLER, by default tl::AssertFailed, which writes the
// report to the log and to standard error and aborts. A build names another with
// -DTL_ASSERT_HANDLER=name (the build's TL_ASSERT_HANDLER cache variable): a function
// of the global namespace, linked into the program, that this header declares as
//   void name(const char* condition, const char* message, const char* file, int line);
// It may throw or abort; if it returns, the program goes on past the assertion.
#pragma once

namespace tl {

[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);

}  // namespace tl

#ifdef TL_ASSERT_HANDLER
void TL_ASSERT_HANDLER(const char* condition, const char* message, const char* file, int line);
#else
#define TL_ASSERT_HANDLER ::tl::AssertFailed
#endif

#if !defined(NDEBUG) || defined(TL_ASSERT_ALWAYS)
#define TL_ASSERT(condition, message)   \
    ((condition) ? static_cast<void>(0) \
                 : TL_ASSERT_HANDLER(#condition, message, __FILE__, __LINE__))
#else
#define TL_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
