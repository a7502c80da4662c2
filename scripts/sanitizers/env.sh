# Sanitizer settings for a build made with FAN_SANITIZE (source it): failures stop the
# program with a stack, and the suppressions beside this file apply.
_fan_supp="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$_fan_supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="suppressions=$_fan_supp/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
# The software GL driver's rasterizer threads hand their work over in ways ThreadSanitizer
# cannot see; drawing on the calling thread keeps that out without a suppression that could
# hide a race of ours.
export LP_NUM_THREADS=0
unset _fan_supp
