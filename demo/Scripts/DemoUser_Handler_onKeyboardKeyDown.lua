--------------------------------------------------------------------------------
--  Handler.......... : onKeyboardKeyDown
--  Description...... : W, S, Up and Down go forward and back, A, D, Left and Right
--                      sideways, Escape quits.
--------------------------------------------------------------------------------
function DemoUser.onKeyboardKeyDown ( kKeyCode )
	log.message ( "Demo: key down ", kKeyCode )
	if ( kKeyCode == 22 or kKeyCode == 30 ) then
		this.nForward ( 1 )
	elseif ( kKeyCode == 18 or kKeyCode == 31 ) then
		this.nForward ( -1 )
	elseif ( kKeyCode == 0 or kKeyCode == 33 ) then
		this.nSideways ( -1 )
	elseif ( kKeyCode == 3 or kKeyCode == 32 ) then
		this.nSideways ( 1 )
	elseif ( kKeyCode == 34 ) then
		application.quit ( )
	end
end
--------------------------------------------------------------------------------
