"""The pass/fail tally the outside checks of qmprobe print as "N passed, M failed"."""

passed = 0
failed = 0


def check(ok, what):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAILED:", what)


def report():
    """Prints the tally and returns the number of failed checks."""
    print(f"{passed} passed, {failed} failed")
    return failed
