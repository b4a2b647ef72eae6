--------------------------------------------------------------------------------
--  Handler.......... : onKeyboardKeyUp
--  Description...... : A released moving key stops that movement.
--------------------------------------------------------------------------------
function DemoUser.onKeyboardKeyUp ( kKeyCode )
	log.message ( "Demo: key up ", kKeyCode )
	if ( kKeyCode == input.kKeyW or kKeyCode == input.kKeyUp or kKeyCode == input.kKeyS or kKeyCode == input.kKeyDown ) then
		this.nForward ( 0 )
	elseif ( kKeyCode == input.kKeyA or kKeyCode == input.kKeyLeft or kKeyCode == input.kKeyD or kKeyCode == input.kKeyRight ) then
		this.nSideways ( 0 )
	end
end
--------------------------------------------------------------------------------
