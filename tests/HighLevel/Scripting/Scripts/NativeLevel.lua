-- The user's instance moves to "Level"; the objects' instances of the model have nothing to do.
function Tester.onInit ( )
	if ai.getLinkedObject ( ) then return end
	test.eq ( application.setCurrentUserScene ( "Level" ), true )
end
