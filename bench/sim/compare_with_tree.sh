#!/bin/sh
# Builds program_speed_benchmark optimised in this tree and in another
# checkout of the project (BASE, for example one made with
#   git worktree add /tmp/base <commit>), the same benchmark source and
# programs in both, then runs the two alternately ROUNDS times and prints,
# per program, the median time of each and the speed-up.
#   bench/sim/compare_with_tree.sh BASE [ROUNDS]
# Both trees build with the compiler CXX names (cmake's default when it is
# unset); BENCH_CPU, when set, pins every benchmark run to that CPU, for
# example a core the other work of the machine stays off:
#   CXX=clang++ BENCH_CPU=13 bench/sim/compare_with_tree.sh /tmp/base 9
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
base=$(cd "$1" && pwd)
rounds=${2:-7}
work=${TMPDIR:-/tmp}/compare_with_tree.$$
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

mkdir -p "$base/bench/sim/programs"
cp "$here/program_speed_benchmark.cpp" "$base/bench/sim/"
cp "$here"/programs/*.hex "$base/bench/sim/programs/"
grep -q program_speed_benchmark "$base/bench/sim/CMakeLists.txt" ||
  sed -n '/^add_area_benchmark(program_speed_benchmark/,$p' "$here/CMakeLists.txt" >>"$base/bench/sim/CMakeLists.txt"

build() {  # tree, build folder
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DBUILD_BENCHMARKS=ON >/dev/null
  cmake --build "$2" --target program_speed_benchmark >/dev/null
}
build "$base" "$work/base"
build "$root" "$work/new"

for round in $(seq "$rounds"); do
  for side in base new; do
    ${BENCH_CPU:+taskset -c "$BENCH_CPU"} "$work/$side/bench/program_speed_benchmark" --benchmark_format=csv 2>/dev/null |
      grep '^"' | sed "s/^/$side,/" >>"$work/times.csv"
  done
done

# CSV: side,"name",iterations,real_time,cpu_time,...
awk -F, '
  { name = $2; gsub(/"/, "", name); t[name, $1, ++n[name, $1]] = $4; names[name] = 1 }
  function median(name, side,    k, i, j, v, tmp) {
    k = n[name, side]
    for (i = 1; i <= k; i++) v[i] = t[name, side, i]
    for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] < v[i]) { tmp = v[i]; v[i] = v[j]; v[j] = tmp }
    return v[int((k + 1) / 2)]
  }
  END {
    printf "%-24s %12s %12s %9s\n", "program", "base ms", "new ms", "speed-up"
    for (name in names) {
      b = median(name, "base"); m = median(name, "new")
      printf "%-24s %12.2f %12.2f %8.2fx\n", name, b, m, b / m
    }
  }' "$work/times.csv"
