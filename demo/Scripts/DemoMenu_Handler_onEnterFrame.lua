--------------------------------------------------------------------------------
--  Handler.......... : onEnterFrame
--  Description...... : Sets the music's volume to the slider's value whenever
--                      the user moves it.
--------------------------------------------------------------------------------
function DemoMenu.onEnterFrame ( )
	local hVolume = hud.getComponent ( application.getCurrentUser ( ), "DemoVolume" )
	if ( hVolume ) then
		local nVolume = hud.getSliderValue ( hVolume )
		if ( nVolume ~= this.nVolume ( ) ) then
			this.nVolume ( nVolume )
			music.setVolume ( application.getCurrentUserScene ( ), nVolume / 100, 0 )
		end
	end
end
--------------------------------------------------------------------------------
