# shellcheck shell=bash
# Sourced by the scripts' tests. as_user COMMAND...: runs COMMAND as a user who is not root:
# as "nobody" when the test runs as root, else as the user running it.
as_user() {
  if [[ $(id -u) -eq 0 ]]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env -- "$@"
  else
    "$@"
  fi
}
