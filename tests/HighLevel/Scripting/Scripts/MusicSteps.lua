-- One step a frame: the user enters "Level", then the scene's music is chosen by index, by name and
-- stopped; between the steps the test gives the scene its music and reads its player.
function Tester.onEnterFrame ( )
	local step = this.nStep ( )
	this.nStep ( step + 1 )
	if ( step == 0 ) then
		test.eq ( application.setCurrentUserScene ( "Level" ), true )
		return
	end
	local scene = application.getCurrentUserScene ( )
	if ( step == 1 ) then
		music.play ( scene, 0, 3 )
		music.setVolume ( scene, 0.25, 0 )
	elseif ( step == 2 ) then
		test.eq ( music.playAdditional ( scene, "Theme", 1 ), true )
	elseif ( step == 3 ) then
		music.stop ( scene, 1 )
		test.done ( )
	end
end
