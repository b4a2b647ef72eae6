--------------------------------------------------------------------------------
--  Handler.......... : onKeyboardKeyDown
--  Description...... : W, S, Up and Down go forward and back, A, D, Left and Right
--                      sideways, Escape quits.
--------------------------------------------------------------------------------
function DemoUser.onKeyboardKeyDown ( kKeyCode )
	log.message ( "Demo: key down ", kKeyCode )
	if ( kKeyCode == input.kKeyW or kKeyCode == input.kKeyUp ) then
		this.nForward ( 1 )
	elseif ( kKeyCode == input.kKeyS or kKeyCode == input.kKeyDown ) then
		this.nForward ( -1 )
	elseif ( kKeyCode == input.kKeyA or kKeyCode == input.kKeyLeft ) then
		this.nSideways ( -1 )
	elseif ( kKeyCode == input.kKeyD or kKeyCode == input.kKeyRight ) then
		this.nSideways ( 1 )
	elseif ( kKeyCode == input.kKeyEscape ) then
		application.quit ( )
	end
end
--------------------------------------------------------------------------------
