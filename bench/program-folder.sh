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
