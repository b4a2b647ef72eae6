--------------------------------------------------------------------------------
--  Handler.......... : onKeyboardKeyUp
--  Description...... : A released moving key stops that movement.
--------------------------------------------------------------------------------
function DemoUser.onKeyboardKeyUp ( kKeyCode )
	log.message ( "Demo: key up ", kKeyCode )
	if ( kKeyCode == 22 or kKeyCode == 30 or kKeyCode == 18 or kKeyCode == 31 ) then
		this.nForward ( 0 )
	elseif ( kKeyCode == 0 or kKeyCode == 33 or kKeyCode == 3 or kKeyCode == 32 ) then
		this.nSideways ( 0 )
	end
end
--------------------------------------------------------------------------------
