# shellcheck shell=bash
# Sourced by the scripts that measure. machine: this machine in words, for the figures it gave:
# its cores, CPU, memory and system ("15 cores, AMD EPYC 7B13, 24 GiB, Debian 12").
machine() {
  local cpu memory system
  cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
  memory=$(awk '$1 == "MemTotal:" { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo)
  system=$(. /etc/os-release && echo "${NAME%% *} ${VERSION_ID:-}")
  echo "$(nproc) cores (${cpu:-an unknown CPU}), $memory, $system"
}
