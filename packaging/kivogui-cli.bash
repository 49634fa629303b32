# bash completion for kivogui-cli

_kivogui_cli_sets() {
    # The set names are the dat files of the program directory given so far, else of the
    # folder chosen in KiVoGUI.
    local dir=$1
    if [[ -z $dir ]]; then
        local remembered=${XDG_CONFIG_HOME:-$HOME/.config}/KiVoGUI/program-folder
        [[ -r $remembered ]] && dir=$(<"$remembered")
    fi
    [[ -n $dir ]] || return
    local f
    for f in "$dir"/dats/*.dat; do
        [[ -e $f ]] || continue
        f=${f##*/}
        printf '%s\n' "${f%.dat}"
    done
}

_kivogui_cli() {
    local cur prev words cword
    _init_completion || return

    local commands="generate-dats audit verify list command-line run"
    local dir="" command="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --program-dir) dir=${words[i + 1]}; ((i++)) ;;
            --program-dir=*) dir=${words[i]#--program-dir=} ;;
            -*) ;;
            *) if [[ -z $command ]]; then command=${words[i]}; fi ;;
        esac
    done
    dir=${dir/#\~/$HOME}

    case $prev in
        --program-dir)
            _filedir -d
            return
            ;;
        --connect)
            return
            ;;
    esac

    case $command in
        "")
            COMPREPLY=($(compgen -W "$commands --program-dir --help --version" -- "$cur"))
            ;;
        list)
            COMPREPLY=($(compgen -W "--available" -- "$cur"))
            ;;
        verify)
            [[ $cur == -* ]] || COMPREPLY=($(compgen -W "$(_kivogui_cli_sets "$dir")" -- "$cur"))
            ;;
        command-line | run)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--run-now --server --connect" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "$(_kivogui_cli_sets "$dir")" -- "$cur"))
            fi
            ;;
    esac
}
complete -F _kivogui_cli kivogui-cli
