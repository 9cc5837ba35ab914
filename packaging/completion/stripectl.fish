# fish completion for stripectl: its commands, their options, the readers' programming nodes,
# settings files, and the keyboard layouts and test cards of preview and adapt.

# The layouts of the readers' machines, and whichever xkeyboard-config lists.
function __stripectl_layouts
    begin
        printf '%s\n' br 'br(nativo)' us 'us(intl)' pt latam es fr de gb
        set -l list /usr/share/X11/xkb/rules/evdev.lst
        test -r $list
        and awk '/^! layout/ { on = 1; next } /^!/ { on = 0 } on && NF { print $1 }' $list
    end | sort -u
end

# The readers' programming nodes, as stripectl list finds them (not every hidraw node).
function __stripectl_readers
    env LC_ALL=C LANGUAGE= stripectl list 2>/dev/null | awk '$NF == "writable" { print $1 }'
end

set -l commands list reports program test station preview adapt virtual swipe inventory sync web
complete -c stripectl -f
complete -c stripectl -n "not __fish_seen_subcommand_from $commands" -l help -d 'Show the help'
complete -c stripectl -n "not __fish_seen_subcommand_from $commands" -l version -d 'Show the version'
complete -c stripectl -n "not __fish_seen_subcommand_from $commands" -a list -d 'Every interface with the reader\'s IDs'
complete -c stripectl -n "not __fish_seen_subcommand_from $commands" -a reports -d 'The reports a settings file makes'
complete -c stripectl -n "not __fish_seen_subcommand_from $commands" -a program -d 'Program a settings file into readers'
complete -c stripectl -n "not __fish_seen_subcommand_from $commands" -a test -d 'Program a test preset and judge four swipes'
complete -c stripectl -n "not __fish_seen_subcommand_from $commands" -a station -d 'Program each reader plugged in'
complete -c stripectl -n "not __fish_seen_subcommand_from $commands" -a preview -d 'What an application receives'
complete -c stripectl -n "not __fish_seen_subcommand_from $commands" -a adapt -d 'Adapt the sequences to a layout'
complete -c stripectl -n "not __fish_seen_subcommand_from $commands" -a virtual -d 'A virtual reader that types cards'
complete -c stripectl -n "not __fish_seen_subcommand_from $commands" -a swipe -d 'Type a card as a reader would'
complete -c stripectl -n "not __fish_seen_subcommand_from $commands" -a inventory -d 'What each reader was programmed with'
complete -c stripectl -n "not __fish_seen_subcommand_from $commands" -a sync -d 'Program the readers with the site file'
complete -c stripectl -n "not __fish_seen_subcommand_from $commands" -a web -d 'Serve the configurator\'s page on localhost'

# Every command: --help and --json; a settings file where one is read.
complete -c stripectl -n "__fish_seen_subcommand_from $commands" -l help -d 'Show the help'
complete -c stripectl -n "__fish_seen_subcommand_from $commands" -l json -d 'JSON, for scripts'
complete -c stripectl -n "__fish_seen_subcommand_from reports program station preview adapt" -k -a '(__fish_complete_suffix .ini)'
complete -c stripectl -n "__fish_seen_subcommand_from swipe" -a 'track2 tracks12' -d 'Test card'

complete -c stripectl -n "__fish_seen_subcommand_from reports" -l length -x -d 'Output report length in bytes'
complete -c stripectl -n "__fish_seen_subcommand_from program test sync" -l device -x -a '(__stripectl_readers)' -d 'The reader\'s hidraw node'
complete -c stripectl -n "__fish_seen_subcommand_from program" -l all -d 'Every usable reader'
complete -c stripectl -n "__fish_seen_subcommand_from test" -a 'track2 tracks12' -d 'Test preset'
complete -c stripectl -n "__fish_seen_subcommand_from test" -l stdin -d 'Read the typed lines from standard input'
complete -c stripectl -n "__fish_seen_subcommand_from station" -l test -x -a 'track2 tracks12' -d 'Test each reader'
complete -c stripectl -n "__fish_seen_subcommand_from station" -l log -r -k -a '(__fish_complete_suffix .csv)' -d 'CSV record'
complete -c stripectl -n "__fish_seen_subcommand_from station" -l once -d 'Stop after the first reader'
complete -c stripectl -n "__fish_seen_subcommand_from station" -l new-only -d 'Leave the readers attached at start alone'
complete -c stripectl -n "__fish_seen_subcommand_from preview adapt" -l layout -x -a '(__stripectl_layouts)' -d 'Keyboard layout'
complete -c stripectl -n "__fish_seen_subcommand_from preview" -l card -x -a 'track2 tracks12' -d 'Card to type'
complete -c stripectl -n "__fish_seen_subcommand_from adapt" -l output -r -k -a '(__fish_complete_suffix .ini)' -d 'Where to write the adapted settings'
complete -c stripectl -n "__fish_seen_subcommand_from virtual" -l settings -r -k -a '(__fish_complete_suffix .ini)' -d 'Settings it starts with'
complete -c stripectl -n "__fish_seen_subcommand_from virtual" -l serial -x -d 'Its serial number'
complete -c stripectl -n "__fish_seen_subcommand_from swipe" -l settings -r -k -a '(__fish_complete_suffix .ini)' -d 'Settings the reader holds'
complete -c stripectl -n "__fish_seen_subcommand_from swipe" -l preset -x -a 'track2 tracks12' -d 'Test preset the reader holds'
complete -c stripectl -n "__fish_seen_subcommand_from swipe" -l delay -x -d 'Milliseconds before typing'
complete -c stripectl -n "__fish_seen_subcommand_from sync" -l check -d 'Program nothing, say what would be'
complete -c stripectl -n "__fish_seen_subcommand_from sync" -l plugged -d 'Just plugged in: whatever its record says'
complete -c stripectl -n "__fish_seen_subcommand_from web" -l port -x -d 'Port on localhost'
complete -c stripectl -n "__fish_seen_subcommand_from web" -l from -x -a '(__fish_complete_directories)' -d 'Folder of the page to serve'
