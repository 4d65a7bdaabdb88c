# Sourced by the benchmark scripts. copy_program_folder BUILT COPY: a program folder of the benchmark's own
# (every entry of BUILT but settings.ini and tmp/), so that its settings, pics and work files stay out of BUILT.
copy_program_folder() {
    local built=$1 copy=$2 entry name
    mkdir -p "$copy"
    for entry in "$built"/*; do
        name=$(basename "$entry")
        if [ "$name" = settings.ini ] || [ "$name" = tmp ]; then continue; fi
        if [ -d "$entry" ] && [ ! -L "$entry" ]; then
            cp -r "$entry" "$copy/"
        else
            cp -P "$entry" "$copy/"
        fi
    done
}

# best_of_rounds REPEATS NAME...: runs ${command[NAME]} for each NAME, round after round, so that a change of the
# machine's load meets all of them alike, and keeps the best wall time of each in best[NAME]. The caller
# declares the associative arrays `command` and `best`.
best_of_rounds() {
    local repeats=$1 round name start elapsed
    shift
    for round in $(seq 1 "$repeats"); do
        for name in "$@"; do
            start=$(date +%s.%N)
            ${command[$name]} >/dev/null 2>&1
            elapsed=$(echo "$(date +%s.%N) - $start" | bc)
            if [ -z "${best[$name]:-}" ] || [ "$(echo "$elapsed < ${best[$name]}" | bc)" = 1 ]; then
                best[$name]=$elapsed
            fi
        done
    done
}
