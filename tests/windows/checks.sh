# What the Windows runs under Wine share; sourced with NAME set to the run's name.
#   fail MESSAGE: says what failed and ends the run; pass MESSAGE: says what held.
#   wait_for SECONDS COMMAND...: repeats COMMAND until it succeeds, for up to SECONDS.
fail()
{
    echo "$NAME: FAIL: $*" >&2
    exit 1
}
pass() { echo "$NAME: ok: $*"; }
wait_for()
{
    local tries=$(($1 * 10))
    shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}
